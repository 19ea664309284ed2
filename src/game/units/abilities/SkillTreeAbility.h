// The additional ability an active talent of the skill tree grants.
#pragma once

#include "units/abilities/Ability.h"

namespace sg {

/// Only the common behaviour: its duration, icon, sound, overlay and influence effect are
/// written into it from the talent's effect before hero combat adds it, and the effect is what
/// the ability does while active. Deactivating it stops its routines.
class SkillTreeAbility : public Ability {
public:
    void ActiveAbility() override { StartActiveAbilityRoutine(); }

protected:
    void OnDisable() override {
        Ability::OnDisable();
        StopAllRoutines();
    }
};

}  // namespace sg
