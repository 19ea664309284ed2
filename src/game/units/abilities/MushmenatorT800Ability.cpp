// MushmenatorT800's ability.
#include "units/abilities/MushmenatorT800Ability.h"

#include "units/UnitState.h"
#include "units/abilities/AbilityHelpers.h"

namespace sg {

// Switches absorption and damage together for the T800 and the T1000. Absorption is overwritten,
// while damage moves by a signed step: an increase of 10 adds 10 at the start and -10 at the end.
void MushmenatorT800Ability::ApplyArmour(bool value) {
    if (sg::UnitState* unit = UnitState()) unit->SetDamageAbsorption(value ? _damageAbsorption : 0);
    abilities::ChangeHeroDamage(*this, value ? _damageIncrease : -_damageIncrease);
    if (!value) StopAllRoutines();
}

void MushmenatorT800Ability::SetActive(bool value) {
    Ability::SetActive(value);
    ApplyArmour(value);
}

}  // namespace sg
