// Rage.
#include "units/abilities/RageAbility.h"

#include "units/UnitState.h"
#include "units/abilities/AbilityHelpers.h"

namespace sg {

// Heals the hero whenever its unit state reports damage done. SetActive and OnDisable both go
// through Listen, which remembers the unit it subscribed to.
void RageAbility::Listen(bool on) {
    // Unsubscribing first, even when switching on, means that repeated calls leave one
    // subscription.
    if (sg::UnitState* old = _listened.Get())
        old->ToDamageDone.Remove(this, &RageAbility::UseAbility);
    _listened.Reset();
    if (!on) return;
    if (sg::UnitState* unit = UnitState()) {
        unit->ToDamageDone.Add(this, &RageAbility::UseAbility);
        _listened = unit;
    }
}

void RageAbility::SetActive(bool value) {
    Ability::SetActive(value);
    Listen(value);
}

void RageAbility::OnDisable() {
    Ability::OnDisable();
    StopAllRoutines();
    Listen(false);
}

void RageAbility::UseAbility() {
    abilities::HealHero(*this, _healValue, GetOwner());
    abilities::LogHeal(_healValue);
}

}  // namespace sg
