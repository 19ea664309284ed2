// What the hero abilities share beyond the base class.
#include "units/abilities/AbilityHelpers.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>

#include "core/DebugService.h"
#include "game_scene/Lighting.h"
#include "platform/engine/Physics2D.h"
#include "platform/engine/SceneObject.h"
#include "units/AttackType.h"
#include "units/UnitState.h"
#include "units/abilities/Ability.h"
#include "units/enemy/ActionType.h"
#include "units/enemy/Enemy.h"
#include "units/enemy/EnemyState.h"
#include "units/hero/ColliderHandler.h"
#include "units/hero/HeroAttackHandler.h"
#include "units/hero/HeroCombat.h"
#include "units/hero/HeroState.h"
#include "units/hero/PlayerCombatTriggers.h"

namespace sg::abilities {

// Free functions that reach from an ability to its owner's components and act on them. Each lookup
// passes a missing link on as nullptr or an empty list, so the heal, damage and projectile helpers
// quietly do nothing when a part is absent. The last two functions look at mobs instead: one finds
// the mob behind a collider, the other tells whether a mob heals.
HeroState* HeroStateOf(const Ability& ability) {
    platform::SceneObject* owner = ability.GetOwner();
    return owner ? owner->GetComponent<HeroState>() : nullptr;
}

HeroCombat* HeroCombatOf(const Ability& ability) {
    platform::SceneObject* owner = ability.GetOwner();
    return owner ? owner->GetComponent<HeroCombat>() : nullptr;
}

// Goes from the owner to its HeroCombat, then to its triggers, then to their handlers; a gap at
// any step gives an empty list, so callers can loop without checking.
std::vector<HeroAttackHandler*> AttackHandlersOf(const Ability& ability) {
    HeroCombat* combat = HeroCombatOf(ability);
    PlayerCombatTriggers* triggers = combat ? combat->Triggers() : nullptr;
    return triggers ? triggers->AttackHandlers() : std::vector<HeroAttackHandler*>{};
}

void HealHero(const Ability& ability, float value, platform::SceneObject* damager) {
    // Healing goes through the damage path with the sign turned: a value of 5 becomes
    // TakeDamage(-5). The damager may be null.
    if (UnitState* unit = ability.UnitState())
        unit->TakeDamage(-value, platform::Ref<platform::SceneObject>(damager), std::nullopt,
                         false);
}

void LogHeal(float value) {
    DebugService::LogMessage(fmt::format("Способность восстановила: {} очко(и) здоровья", value),
                             LogMessageType::ABILITY);
}

void ChangeHeroDamage(const Ability& ability, float value) {
    if (HeroState* state = HeroStateOf(ability)) state->ChangeDamage(value);
}

void UseRangeProjectile(const Ability& ability, const std::string& projectile) {
    // Handlers of any other attack type are skipped, so a hero with no Range handler is left
    // unchanged.
    for (HeroAttackHandler* handler : AttackHandlersOf(ability))
        if (handler->AttackType() == AttackType::Range)
            handler->ChangeRangeAttackTemplate(projectile);
}

void ResetRangeProjectiles(const Ability& ability) {
    for (HeroAttackHandler* handler : AttackHandlersOf(ability))
        if (handler->AttackType() == AttackType::Range)
            handler->ResetToDefaultRangeAttackTemplate();
}

void FlashLight() {
    if (Lighting* light = Lighting::Instance()) light->FlashExplosion();
}

// The mob is found through the collider's ColliderHandler, not on the collider's own object, so a
// collider without a handler counts as no mob.
Enemy* MobEnteringArea(platform::Collider2D& other) {
    auto* handler = other.Object().GetComponent<ColliderHandler>();
    platform::SceneObject* owner = handler ? handler->GetOwner() : nullptr;
    return owner ? owner->GetComponent<Enemy>() : nullptr;
}

bool IsHealer(const platform::SceneObject& mob) {
    const auto* state = mob.GetComponent<EnemyState>();
    // A mob without an EnemyState counts as not healing.
    if (!state) return false;
    const auto& actions = state->ActionAfterDeads();
    const bool heals = std::any_of(actions.begin(), actions.end(), [](const ActionAfterDead& a) {
        return a.ActionType == ActionType::GetHeal;
    });
    // Either sign is enough: a damage of -3 makes a healer even with no heal action, while a
    // damage of 0 does not by itself.
    return heals || state->Damage() < 0;
}

}  // namespace sg::abilities
