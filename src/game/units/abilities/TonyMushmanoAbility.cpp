// TonyMushmano's ability.
#include "units/abilities/TonyMushmanoAbility.h"

#include "units/abilities/AbilityHelpers.h"
#include "units/hero/HeroCombat.h"

namespace sg {

// Swaps the projectile and attack cooldowns when the ability turns on and restores the defaults
// when it turns off. The base class goes first; without a HeroCombat the cooldown step is skipped.
void TonyMushmanoAbility::SetActive(bool value) {
    Ability::SetActive(value);
    HeroCombat* combat = abilities::HeroCombatOf(*this);
    if (value) {
        abilities::UseRangeProjectile(*this, _abilityShootTemplate);
        if (combat) combat->ChangeAttackCooldown(ABILITY_CHANGE_ATTACK_COOLDOWN_VALUE);
    } else {
        abilities::ResetRangeProjectiles(*this);
        if (combat) combat->ResetToDefaultAttackCooldown();
        StopAllRoutines();
    }
}

}  // namespace sg
