// The magic shield: a bubble round the hero that no mob survives touching.
#pragma once

#include "platform/engine/Ref.h"
#include "units/abilities/Ability.h"

namespace sg {

/// While active `_shield` (a child of the ability carrying a MagicShieldCollider, off by
/// default) is shown.
class MagicShieldAbility : public Ability {
public:
    void SetShield(platform::SceneObject* shield) { _shield = shield; }

    void ActiveAbility() override { StartActiveAbilityRoutine(); }
    void SetActive(bool value) override;

protected:
    void OnDisable() override {
        Ability::OnDisable();
        StopAllRoutines();
    }

private:
    platform::Ref<platform::SceneObject> _shield;
};

}  // namespace sg
