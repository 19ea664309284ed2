// The map-wide explosions.
#include "game_scene/GameplayPatterns.h"

#include <optional>
#include <string>
#include <vector>

#include "core/DebugService.h"
#include "data/EnemyData.h"
#include "game_scene/EnemySpawner.h"
#include "game_scene/VisualEffect.h"
#include "units/UnitMover.h"
#include "units/UnitState.h"
#include "units/enemy/Enemy.h"
#include "units/enemy/EnemyState.h"

namespace sg {
namespace {

// Deals map-wide damage in two passes: targets are first gathered as Refs, then struck one by one,
// with each Ref checked again just before its blow. LivingMobs supplies the spawner's list,
// FlagsOf tells who resists, and Blow or ShowEffect delivers the outcome. The scripted entry point
// only maps a pattern to one of the explosion methods with a fixed damage. Nothing is kept between
// calls; the spawner and the visual effects are looked up anew when needed.
struct Flags {
    bool dontExplode = false;
    bool useful = false;
};

// The kind wins over the state: an Enemy with data answers both flags, and EnemyState is asked
// only when there is no Enemy or its data is null. A mob with neither component keeps both flags
// false, so it is hit.
Flags FlagsOf(const platform::SceneObject& mob) {
    if (const Enemy* enemy = mob.GetComponent<Enemy>())
        if (const auto& data = enemy->EnemyData()) return {data->IsDontExplode(), data->IsUseful()};
    if (const EnemyState* state = mob.GetComponent<EnemyState>())
        return {state->IsDontExplode(), false};
    return {};
}

// Copies the spawner's list into Refs and drops nulls, so later changes to that list do not matter
// to the caller. No spawner gives an empty result.
std::vector<platform::Ref<platform::SceneObject>> LivingMobs() {
    std::vector<platform::Ref<platform::SceneObject>> out;
    if (const EnemySpawner* spawner = EnemySpawner::Instance())
        for (platform::SceneObject* mob : spawner->SpawnedMobs())
            if (mob) out.emplace_back(mob);
    return out;
}

void ShowEffect(platform::SceneObject& mob, EffectType type) {
    if (VisualEffect* effects = VisualEffect::Instance())
        effects->InstantiateEffect(mob.GetTransform().Position(), type);
}

// The picture comes first because it needs the mob's position, and the damage may take the mob
// away. A mob without a UnitState gets the picture but no damage.
void Blow(platform::SceneObject& mob, float damage,
          const platform::Ref<platform::SceneObject>& owner) {
    ShowEffect(mob, EffectType::BombExplosion);
    if (UnitState* state = mob.GetComponent<UnitState>())
        state->TakeDamage(damage, owner, std::nullopt, false);
}

}  // namespace

void GameplayPatterns::ExplosionAllEnemy(float explosionDamage,
                                         const platform::Ref<platform::SceneObject>& explosionOwner,
                                         bool isDontExplodeIgnore, bool isUserfulIgnore) {
    std::vector<platform::SceneObject*> mobs;
    for (const auto& mob : LivingMobs()) mobs.push_back(mob.Get());
    ExplosionAllEnemy(mobs, explosionDamage, explosionOwner, isDontExplodeIgnore, isUserfulIgnore);
}

void GameplayPatterns::ExplosionAllEnemy(const std::vector<platform::SceneObject*>& mobs,
                                         float explosionDamage,
                                         const platform::Ref<platform::SceneObject>& explosionOwner,
                                         bool isDontExplodeIgnore, bool isUserfulIgnore) {
    std::vector<platform::Ref<platform::SceneObject>> targets;
    for (platform::SceneObject* mob : mobs) {
        if (!mob) continue;
        const Flags flags = FlagsOf(*mob);
        // Each flag needs its own override: a mob that is both don't-explode and useful, with
        // isDontExplodeIgnore true and isUserfulIgnore false, is still spared. Shields appear
        // during this pass, before any damage is dealt.
        if ((flags.dontExplode && !isDontExplodeIgnore) || (flags.useful && !isUserfulIgnore))
            ShowEffect(*mob, EffectType::ExplosionShield);
        else
            targets.push_back(mob);
    }
    for (const auto& target : targets)
        if (platform::SceneObject* mob = target.Get()) Blow(*mob, explosionDamage, explosionOwner);
    DebugService::LogMessage("Explosion all enemy", LogMessageType::ABILITY);
}

void GameplayPatterns::ExplosionAllEnemyOnSide(
    Side explosionSide, float explosionDamage,
    const platform::Ref<platform::SceneObject>& explosionOwner, bool isDontExplodeIgnore) {
    std::vector<platform::Ref<platform::SceneObject>> targets;
    // A mob without a UnitMover has no side and is left out, whichever side is asked for.
    for (const auto& mob : LivingMobs())
        if (const UnitMover* mover = mob->GetComponent<UnitMover>())
            if (mover->MovementSide() == explosionSide) targets.push_back(mob);
    for (const auto& target : targets) {
        platform::SceneObject* mob = target.Get();
        if (!mob) continue;
        // Flags are read when the mob's turn comes, so one already gone shows neither blast nor
        // shield. The useful flag is not consulted here.
        if (isDontExplodeIgnore || !FlagsOf(*mob).dontExplode)
            Blow(*mob, explosionDamage, explosionOwner);
        else
            ShowEffect(*mob, EffectType::ExplosionShield);
    }
    DebugService::LogMessage(
        "Explosion all enemy on " + std::string(ToString(explosionSide)) + " side",
        LogMessageType::ABILITY);
}

void GameplayPatterns::ActivateGameplayPattern(GameplayPatternEnum gameplayPatternEnum,
                                               const platform::Ref<platform::SceneObject>& owner) {
    switch (gameplayPatternEnum) {
        case GameplayPatternEnum::ExplosionAllEnemy:
            ExplosionAllEnemy(EXPLOSION_DAMAGE, owner, false, false);
            return;
        case GameplayPatternEnum::ExplosionAllEnemyOnLeftSide:
            ExplosionAllEnemyOnSide(Side::Left, EXPLOSION_DAMAGE, owner, false);
            return;
        case GameplayPatternEnum::ExplosionAllEnemyOnRightSide:
            ExplosionAllEnemyOnSide(Side::Right, EXPLOSION_DAMAGE, owner, false);
            return;
    }
    // Every listed pattern returns from its case, so only a number cast from outside the
    // enumeration gets this far.
    throw std::out_of_range("gameplayPatternEnum");
}

}  // namespace sg
