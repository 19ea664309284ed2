// Mushmask's ability: a big heal when it starts.
#pragma once

#include "units/abilities/Ability.h"

namespace sg {

/// Heals the hero once by `_healingValue` (the hero is the damager) when the active phase
/// starts; the rest of the phase is the common one (its influence effect, if authored).
class MushmaskAbility : public Ability {
public:
    void SetHealingValue(float value) { _healingValue = value; }

    void ActiveAbility() override { StartActiveAbilityRoutine(); }
    void SetActive(bool value) override;

protected:
    void OnDisable() override {
        Ability::OnDisable();
        StopAllRoutines();
    }

private:
    float _healingValue = 0;
};

}  // namespace sg
