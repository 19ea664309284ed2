// The magic shield.
#include "units/abilities/MagicShieldAbility.h"

#include "platform/engine/SceneObject.h"

namespace sg {

// Shows and hides the shield object along with the ability; without a shield only the base class
// switches.
void MagicShieldAbility::SetActive(bool value) {
    Ability::SetActive(value);
    if (platform::SceneObject* shield = _shield.Get()) shield->SetActive(value);
}

}  // namespace sg
