// An ability that slows every mob on the field with spores, for the rest of their lives.
#pragma once

#include <vector>

#include "platform/engine/Ref.h"
#include "units/abilities/Ability.h"

namespace sg {

class Enemy;

/// The spores fall when the active phase begins (UseAbility runs from SetActive(true)): every
/// spawned mob not yet under their influence loses `_slowValueProcent` percent of its current
/// speed for good. A mob stays under the influence until it dies, so a second use slows only
/// the mobs that came since.
class PoisonousSporesAbility : public Ability {
public:
    void SetSlowValueProcent(float value) { _slowValueProcent = value; }
    float SlowValueProcent() const { return _slowValueProcent; }

    void ActiveAbility() override { StartActiveAbilityRoutine(); }
    void SetActive(bool value) override;
    void UseAbility() override;
    void MobSlow(platform::SceneObject& mobObject);
    void RemoveUnderInfluenceMob(sg::UnitState& unitState);

    const std::vector<platform::Ref<Enemy>>& MobsUnderInfluence() const {
        return _mobsUnderInfluence;
    }

protected:
    void OnDisable() override {
        Ability::OnDisable();
        StopAllRoutines();
    }

private:
    std::vector<platform::Ref<Enemy>> _mobsUnderInfluence;
    float _slowValueProcent = 0;
};

}  // namespace sg
