// The area of FedyaKrukov's ability: mobs that walk in are slowed for good and worn down.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace sg {

class EnemyState;

/// A mob entering loses `_slowValueProcent` percent of its current speed for the rest of its
/// life (each entry again) and gets a damage routine: 1 damage from the hero every
/// DAMAGE_PERIOD seconds until it is gone or the area is switched off. A healer mob is slowed
/// but never damaged. The area's picture stays a fully transparent red.
class FedyaKrykovAbilityCollider : public platform::Component {
public:
    static constexpr float DAMAGE_PERIOD = 0.5f;
    static constexpr float DAMAGE = 1.f;

    void SetHero(platform::SceneObject* hero) { _hero = hero; }
    void SetSlowValueProcent(float value) { _slowValueProcent = value; }
    float SlowValueProcent() const { return _slowValueProcent; }

    platform::Routine AbilityDamageRoutine(platform::Ref<EnemyState> mob);

protected:
    void Awake() override { ClearPicture(); }
    void OnDisable() override { ClearPicture(); }
    void OnTriggerEnter(platform::Collider2D& other) override;

private:
    void ClearPicture();

    platform::Ref<platform::SceneObject> _hero;
    float _slowValueProcent = 0;
    float _colorChangeDuration = 1;
};

}  // namespace sg
