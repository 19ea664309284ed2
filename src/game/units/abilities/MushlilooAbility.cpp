// Mushliloo's ability.
#include "units/abilities/MushlilooAbility.h"

#include "game_scene/GameplayPatterns.h"
#include "units/abilities/AbilityHelpers.h"
#include "units/hero/HeroAttackHandler.h"

namespace sg {

// Runs the whole burst at once on activation: it zeroes the attack cooldowns, heals the hero,
// blows up the mobs and flashes the light. Deactivation uses the saved cooldowns to undo the first
// step.
void MushlilooAbility::SetActive(bool value) {
    Ability::SetActive(value);
    const std::vector<HeroAttackHandler*> handlers = abilities::AttackHandlersOf(*this);
    if (value) {
        // Values from an earlier phase would shift the positions that the restore relies on.
        _changeCooldownValue.clear();
        for (HeroAttackHandler* handler : handlers) {
            // Read before the change: a cooldown of 1.5 is saved, lowered by 1.5 to 0, and raised
            // by 1.5 at the end.
            const float cooldown = handler->AttackCooldown();
            _changeCooldownValue.push_back(cooldown);
            handler->ChangeAttackCooldownDuration(-cooldown);
        }
        abilities::HealHero(*this, _healingValue, GetOwner());
        GameplayPatterns::ExplosionAllEnemy(
            EXPLOSION_DAMAGE, platform::Ref<platform::SceneObject>(GetOwner()), true, false);
        abilities::FlashLight();
        return;
    }
    abilities::ResetRangeProjectiles(*this);
    // Given back by position: the handlers are the hero's four, in the same order as saved.
    for (size_t i = 0; i < handlers.size() && i < _changeCooldownValue.size(); ++i)
        handlers[i]->ChangeAttackCooldownDuration(_changeCooldownValue[i]);
    StopAllRoutines();
}

}  // namespace sg
