// MushmenatorT800's ability: armour plating and heavier blows for the active phase.
#pragma once

#include "units/abilities/Ability.h"

namespace sg {

/// While active the hero's damage absorption is `_damageAbsorption` (whatever it was before)
/// and its damage is raised by `_damageIncrease`. At the end absorption goes to 0 (so a talent's
/// absorption is not given back either) and the damage is lowered again.
class MushmenatorT800Ability : public Ability {
public:
    void SetDamageAbsorption(float value) { _damageAbsorption = value; }
    void SetDamageIncrease(float value) { _damageIncrease = value; }

    void ActiveAbility() override { StartActiveAbilityRoutine(); }
    void SetActive(bool value) override;

protected:
    void OnDisable() override {
        Ability::OnDisable();
        StopAllRoutines();
    }
    /// The armour and damage steps shared with the T1000.
    void ApplyArmour(bool value);

    float _damageAbsorption = 0;
    float _damageIncrease = 0;
};

}  // namespace sg
