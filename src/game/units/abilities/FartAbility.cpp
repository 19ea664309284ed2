// The fart ability.
#include "units/abilities/FartAbility.h"

#include "platform/engine/SceneObject.h"
#include "units/abilities/FartAreaCollider.h"

namespace sg {

// Hands the effect duration to the cloud's collider before the active phase starts, then shows and
// hides the cloud as the phase switches.
void FartAbility::ActiveAbility() {
    if (FartAreaCollider* collider = _fartAreaCollider.Get())
        collider->SetBackToSpawnDuration(_fartEffectDuration);
    StartActiveAbilityRoutine();
}

void FartAbility::SetActive(bool value) {
    Ability::SetActive(value);
    if (platform::SceneObject* area = _fartArea.Get()) area->SetActive(value);
}

}  // namespace sg
