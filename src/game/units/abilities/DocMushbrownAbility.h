// DocMushbrown's ability: a heal and a time-warp area that slows mobs.
#pragma once

#include "platform/engine/Ref.h"
#include "units/abilities/Ability.h"
#include "units/abilities/DocMushbrownAbilityCollider.h"

namespace sg {

/// When the phase starts the hero is healed once by `_healValue` and the area (a child of the
/// ability, off by default) comes on with a slow-down of `_moveSpeedSlowValue` percent.
class DocMushbrownAbility : public Ability {
public:
    void SetAbilityCollider(DocMushbrownAbilityCollider* collider) { _abilityCollider = collider; }
    void SetMoveSpeedSlowValue(float value) { _moveSpeedSlowValue = value; }
    void SetHealValue(float value) { _healValue = value; }

    void ActiveAbility() override { StartActiveAbilityRoutine(); }
    void SetActive(bool value) override;

protected:
    void OnDisable() override {
        Ability::OnDisable();
        StopAllRoutines();
    }

private:
    platform::Ref<DocMushbrownAbilityCollider> _abilityCollider;
    float _moveSpeedSlowValue = 0;
    float _healValue = 0;
};

}  // namespace sg
