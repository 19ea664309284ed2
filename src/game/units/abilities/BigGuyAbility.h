// BigGuy: the hero grows mighty for the active phase and hits much harder.
#pragma once

#include "units/abilities/Ability.h"

namespace sg {

/// While active the hero's damage is raised by `_additionalDamage`; `_previousDamageValue`
/// keeps the damage of the hero's first attack from before, for whoever shows the change. The
/// phase ends with the damage lowered by the same amount, so the common cooldown applies.
class BigGuyAbility : public Ability {
public:
    void SetAdditionalDamage(float value) { _additionalDamage = value; }
    float PreviousDamageValue() const { return _previousDamageValue; }

    void ActiveAbility() override { StartActiveAbilityRoutine(); }
    void SetActive(bool value) override;

protected:
    void OnDisable() override {
        Ability::OnDisable();
        StopAllRoutines();
    }

private:
    float _previousDamageValue = 0;
    float _additionalDamage = 0;
};

}  // namespace sg
