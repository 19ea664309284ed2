// The fart ability: a cloud round the hero that no mob wants to walk through.
#pragma once

#include "platform/engine/Ref.h"
#include "units/abilities/Ability.h"
#include "units/abilities/FartAreaCollider.h"

namespace sg {

/// While active `_fartArea` (a child of the ability, off by default) is shown; its trigger
/// sends mobs back towards their spawn for `_fartEffectDuration` seconds.
class FartAbility : public Ability {
public:
    void SetFartArea(platform::SceneObject* area, FartAreaCollider* collider) {
        _fartArea = area;
        _fartAreaCollider = collider;
    }
    void SetFartEffectDuration(float value) { _fartEffectDuration = value; }

    void ActiveAbility() override;
    void SetActive(bool value) override;

protected:
    void OnDisable() override {
        Ability::OnDisable();
        StopAllRoutines();
    }

private:
    platform::Ref<platform::SceneObject> _fartArea;
    platform::Ref<FartAreaCollider> _fartAreaCollider;
    float _fartEffectDuration = 0;
};

}  // namespace sg
