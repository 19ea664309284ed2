// A mob's fighting.
#include "units/enemy/MobCombat.h"

#include <fmt/format.h>

#include "core/DebugService.h"
#include "data/IEnemyContent.h"
#include "platform/engine/World.h"
#include "platform/log/PlatformLog.h"
#include "units/enemy/Enemy.h"
#include "units/enemy/EnemyRangeAttackColliderHandler.h"
#include "units/enemy/EnemyState.h"
#include "units/enemy/IEnemySpawner.h"
#include "units/enemy/IMobActionEffects.h"
#include "units/enemy/IMobMover.h"
#include "units/enemy/IMobVisualEffects.h"
#include "units/enemy/MobAnimation.h"
#include "units/hero/Hero.h"
#include "units/hero/HeroState.h"

namespace sg {

namespace {

/// Effects need the framework; a mob that cannot reach it says so instead of failing quietly.
IMobActionEffects* Effects(const platform::SceneObject& mob, ActionType type) {
    IMobActionEffects* effects = IMobActionEffects::Current();
    if (!effects)
        DebugService::LogMessage(fmt::format("{}: no influence effects in this scene for {}",
                                             mob.Name(), ToString(type)),
                                 LogMessageType::MOB);
    // Null comes back after the message is logged, so each caller tests the pointer and leaves out
    // only its effect.
    return effects;
}

void ShowEffect(MobEffectType type, platform::Vec3 position, platform::SceneObject* parent) {
    if (IMobVisualEffects* effects = IMobVisualEffects::Current())
        effects->InstantiateMobEffect(type, position, parent);
}

}  // namespace

// A null hero is allowed: HeroUnitState then looks up the current hero at each call.
void MobCombat::Construct(IEnemyContent* gameContentService, platform::SceneObject* hero) {
    _gameContentService = gameContentService;
    _hero = hero;
}

// Injection passes a null hero, so running it after a direct Construct drops the hero given there.
void MobCombat::InjectFrom(platform::di::Container& container) {
    Construct(container.TryResolve<IEnemyContent>(), nullptr);
}

void MobCombat::Awake() {
    _enemyState = Object().GetComponent<EnemyState>();
}

// A hero object given to Construct wins while it exists, even if it carries no HeroState; the
// result is then null, with no fall-back to the current hero. Callers must handle null.
UnitState* MobCombat::HeroUnitState() const {
    if (platform::SceneObject* hero = _hero.Get()) return hero->GetComponent<HeroState>();
    Hero* current = Hero::Instance();
    return current ? current->HeroState() : nullptr;
}

void MobCombat::StartRangeAttackRoutine() {
    if (!_isRangeAttack || _rangeAttackRunning || !IsActiveAndEnabled()) return;
    // Only Initialize clears this flag, so repeated calls for one load cannot stack a second loop.
    _rangeAttackRunning = true;
    StartRoutine(RangeAttackRoutine());
}

// Starts the attack animation at once and then every 3 seconds (0, 3, 6 and so on). The loop
// creates no projectile itself; that is RangeAttack's work, called separately. A mob without a
// MobAnimation just keeps waiting.
platform::Routine MobCombat::RangeAttackRoutine() {
    // Deactivation (the mob's death) ends the routine with the mob.
    while (true) {
        if (auto* animation = Object().GetComponent<MobAnimation>())
            animation->StartAttackAnimation();
        co_await platform::WaitSeconds{RANGE_ATTACK_INTERVAL};
    }
}

void MobCombat::RangeAttack() {
    if (!_rangeAttackTemplate.Valid()) {
        DebugService::LogMessage(Object().Name() + " has no projectile to shoot",
                                 LogMessageType::ERROR);
        return;
    }
    platform::SceneObject* from = _rangeAttackTransform.Get();
    // Without a shooting position the shot starts at the mob's own position.
    const platform::Vec3 start = from ? from->GetTransform().Position() : GetTransform().Position();
    platform::SceneObject& shot = GetWorld().Instantiate(_rangeAttackTemplate, start, 0, nullptr);
    auto* projectile = shot.GetComponent<EnemyRangeAttackColliderHandler>();
    // A template without the handler still leaves its object in the world, but with no owner or
    // target set.
    if (!projectile) return;
    projectile->SetOwner(&Object());

    std::optional<platform::Vec3> target;
    if (auto* mover = Object().GetComponent<IMobMover>()) target = mover->TargetPathEndPoint();
    // A mob placed by hand (no spawn point) aims at the hero instead.
    if (!target)
        if (UnitState* hero = HeroUnitState()) target = hero->GetTransform().Position();
    // With neither a path end nor a hero, the projectile keeps whatever target state it was
    // created with.
    if (target) projectile->SetTarget(*target);
}

// Applies only the GetPoisonDamage entries of the attack list; other action types are passed over
// here.
void MobCombat::GetActionAttack(UnitState* hero) {
    auto* state = static_cast<EnemyState*>(_enemyState.Get());
    if (state && hero && !_isActionAttacked) {
        for (const ActionAttack& action : state->ActionAttacks()) {
            if (action.ActionType != ActionType::GetPoisonDamage) continue;
            if (IMobActionEffects* effects = Effects(Object(), action.ActionType))
                effects->AddInfluence(action.InfluenceEffect, Object(), *hero);
        }
    }
    // Set after the loop, so several poison entries in one list all apply on the first call.
    // Initialize clears it for the next load.
    _isActionAttacked = true;
}

void MobCombat::GetActionAfterDead() {
    platform::PlatformLog::Info("Action After Dead for " + Object().Name());
    auto* state = static_cast<EnemyState*>(_enemyState.Get());
    if (!state) return;
    platform::SceneObject* damager = state->DamagerObject();
    // Null unless the last damager itself carries a HeroState; a killer item without one does not
    // count. Five of the actions below then do nothing, while Explosion and PoisonMobExplosion run
    // whoever killed the mob.
    HeroState* killerHero = damager ? damager->GetComponent<HeroState>() : nullptr;

    // Copied: an action (a call for help) may spawn mobs while the list is walked.
    const std::vector<ActionAfterDead> actions = state->ActionAfterDeads();
    for (const ActionAfterDead& action : actions) {
        switch (action.ActionType) {
            case ActionType::Explosion:
                // No explicit hero is passed, so the framework resolves the action's target by
                // itself.
                if (auto* effects = Effects(Object(), action.ActionType))
                    effects->AddInfluenceForActionTarget(action.InfluenceEffect, Object(),
                                                         action.ActionTarget, nullptr);
                break;
            case ActionType::GetDamage:
                if (killerHero)
                    if (auto* effects = Effects(Object(), action.ActionType))
                        effects->AddInfluenceForActionTarget(action.InfluenceEffect, Object(),
                                                             action.ActionTarget, killerHero);
                break;
            case ActionType::GetHeal:
                if (killerHero)
                    killerHero->TakeDamage(-action.Value, &Object(), std::nullopt, false);
                break;
            case ActionType::Invoke:
                // The kind called is fixed here, not read from the action's record.
                if (killerHero) MobInvoke(MobType::GraySpider);
                break;
            case ActionType::PoisonPurifier:
                if (killerHero) {
                    platform::Vec3 at = killerHero->GetTransform().Position();
                    // The picture sits 1.5 units above the hero's position (y 2 gives 3.5) and is
                    // parented to the hero. It shows even when no effects framework is registered
                    // to remove the poison.
                    at.y += 1.5f;
                    ShowEffect(MobEffectType::PoisonPurifier, at, &killerHero->Object());
                    if (auto* effects = Effects(Object(), action.ActionType))
                        effects->PurePeriodicEffectsFromTarget(*killerHero);
                }
                break;
            case ActionType::PoisonMobExplosion: {
                // Not a child of the mob: the mob is switched off as it dies, which would hide
                // the cloud at once.
                ShowEffect(MobEffectType::PoisonExplosion, GetTransform().Position(), nullptr);
                // The killer is preferred; otherwise the given or current hero is passed, which
                // may be null.
                UnitState* hero = killerHero ? killerHero : HeroUnitState();
                if (auto* effects = Effects(Object(), action.ActionType))
                    effects->AddInfluenceForActionTarget(action.InfluenceEffect, Object(),
                                                         action.ActionTarget, hero);
                break;
            }
            case ActionType::GetPoisonDamage:
                if (killerHero)
                    if (auto* effects = Effects(Object(), action.ActionType))
                        effects->AddInfluence(action.InfluenceEffect, Object(), *killerHero);
                break;
            default:
                break;  // None and values outside the list do nothing
        }
    }
}

// Needs both a running spawner and loaded data for the kind. A null content service counts as the
// kind not being loaded, and when both are missing the message names the spawner.
void MobCombat::MobInvoke(MobType mobType) {
    IEnemySpawner* spawner = IEnemySpawner::Instance();
    std::shared_ptr<OrdinaryEnemyData> data =
        _gameContentService ? _gameContentService->GetOrdinaryEnemyDataByType(mobType) : nullptr;
    if (!spawner || !data) {
        DebugService::LogMessage(
            fmt::format("{} calls a {} for help, but {}", Object().Name(), ToString(mobType),
                        spawner ? "that kind is not loaded" : "no spawner is running"),
            LogMessageType::MOB);
        return;
    }
    spawner->SpawnEnemy(std::move(data));
}

}  // namespace sg
