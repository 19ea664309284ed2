// BigGuy.
#include "units/abilities/BigGuyAbility.h"

#include "units/abilities/AbilityHelpers.h"
#include "units/hero/HeroAttackHandler.h"

namespace sg {

// Raises the hero's damage when switched on and takes the same amount off when switched off.
void BigGuyAbility::SetActive(bool value) {
    Ability::SetActive(value);
    if (value) {
        const auto handlers = abilities::AttackHandlersOf(*this);
        // Read before the raise below; 0 when there are no attack handlers.
        _previousDamageValue = handlers.empty() ? 0.f : handlers.front()->AttackDamage();
    }
    abilities::ChangeHeroDamage(*this, value ? _additionalDamage : -_additionalDamage);
}

}  // namespace sg
