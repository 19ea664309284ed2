// DocMushbrown's ability.
#include "units/abilities/DocMushbrownAbility.h"

#include "units/abilities/AbilityHelpers.h"
#include "units/abilities/DocMushbrownAbilityCollider.h"

namespace sg {

// Switches the slowing area with the phase and heals the hero on each switch-on; without an area
// the heal still happens, with the owner as its source.
void DocMushbrownAbility::SetActive(bool value) {
    Ability::SetActive(value);
    DocMushbrownAbilityCollider* area = _abilityCollider.Get();
    if (area) area->Object().SetActive(value);
    if (value) {
        if (area) area->SetSlowValueProcent(_moveSpeedSlowValue);
        abilities::HealHero(*this, _healValue, GetOwner());
    } else {
        StopAllRoutines();
    }
}

}  // namespace sg
