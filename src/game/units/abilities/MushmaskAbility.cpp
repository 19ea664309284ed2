// Mushmask's ability.
#include "units/abilities/MushmaskAbility.h"

#include "units/abilities/AbilityHelpers.h"

namespace sg {

// Heals the hero as soon as the phase starts, and stops this component's routines when it ends.
void MushmaskAbility::SetActive(bool value) {
    Ability::SetActive(value);
    if (value)
        abilities::HealHero(*this, _healingValue, GetOwner());
    else
        StopAllRoutines();
}

}  // namespace sg
