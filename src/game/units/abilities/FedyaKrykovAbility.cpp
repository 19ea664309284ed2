// FedyaKrukov's ability.
#include "units/abilities/FedyaKrykovAbility.h"

#include "units/abilities/AbilityHelpers.h"
#include "units/abilities/FedyaKrykovAbilityCollider.h"

namespace sg {

// Switches the damage area and the hero's damage bonus on and off as one. Activation hands the
// area its hero before starting the active routine, because each damage tick names that hero as
// its source.
void FedyaKrykovAbility::ActiveAbility() {
    if (FedyaKrykovAbilityCollider* area = _abilityCollider.Get()) area->SetHero(GetOwner());
    StartActiveAbilityRoutine();
}

void FedyaKrykovAbility::SetActive(bool value) {
    Ability::SetActive(value);
    FedyaKrykovAbilityCollider* area = _abilityCollider.Get();
    if (area) area->Object().SetActive(value);
    if (value && area) area->SetSlowValueProcent(_moveSpeedSlowValue);
    // The raise is undone by adding its negative: with `_damageIncrease` at 5 the hero gains 5 and
    // later loses 5, so the value must stay the same in between.
    abilities::ChangeHeroDamage(*this, value ? _damageIncrease : -_damageIncrease);
    if (!value) StopAllRoutines();
}

}  // namespace sg
