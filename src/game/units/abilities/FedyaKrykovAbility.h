// FedyaKrukov's ability: sharper arrows and an area that slows and wears down mobs.
#pragma once

#include "platform/engine/Ref.h"
#include "units/abilities/Ability.h"
#include "units/abilities/FedyaKrykovAbilityCollider.h"

namespace sg {

/// While active the hero's damage is raised by `_damageIncrease` and the area (a child of the
/// ability, off by default) is on with a slow-down of `_moveSpeedSlowValue` percent.
class FedyaKrykovAbility : public Ability {
public:
    void SetAbilityCollider(FedyaKrykovAbilityCollider* collider) { _abilityCollider = collider; }
    void SetMoveSpeedSlowValue(float value) { _moveSpeedSlowValue = value; }
    void SetDamageIncrease(float value) { _damageIncrease = value; }

    void ActiveAbility() override;
    void SetActive(bool value) override;

protected:
    void OnDisable() override {
        Ability::OnDisable();
        StopAllRoutines();
    }

private:
    platform::Ref<FedyaKrykovAbilityCollider> _abilityCollider;
    float _moveSpeedSlowValue = 0;
    float _damageIncrease = 0;
};

}  // namespace sg
