// Rage: every hit the hero lands while it lasts heals the hero.
#pragma once

#include "platform/engine/Ref.h"
#include "units/abilities/Ability.h"

namespace sg {

/// While active, UseAbility runs each time the hero has dealt damage (its unit state's
/// ToDamageDone) and heals the hero by `_healValue`.
class RageAbility : public Ability {
public:
    void SetHealValue(float value) { _healValue = value; }

    void ActiveAbility() override { StartActiveAbilityRoutine(); }
    void SetActive(bool value) override;
    void UseAbility() override;

protected:
    void OnDisable() override;

private:
    void Listen(bool on);

    float _healValue = 0;
    platform::Ref<sg::UnitState> _listened;
};

}  // namespace sg
