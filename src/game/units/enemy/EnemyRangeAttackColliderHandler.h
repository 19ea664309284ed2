// A mob's projectile: rises, then flies at its target; the hero's blows can send it back.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/animation/IAnimationEventReceiver.h"
#include "platform/engine/Math.h"
#include "units/hero/ColliderHandler.h"
#include "units/hero/IReflectableProjectile.h"

namespace sg {

/// The owner is the mob that shot it. Its own animation calls "MoveToUp" and "MoveToTarget"
/// (animation events) to shape the flight; SetTarget already starts it rising.
///
/// A reflected projectile flies back to where its owner was and passes through ordinary mobs;
/// touching the forest boss it deals 1 damage, credited to the hero that sent it back (so a
/// boss finished off this way counts as the hero's kill), and is gone.
class EnemyRangeAttackColliderHandler : public ColliderHandler,
                                        public IReflectableProjectile,
                                        public platform::IAnimationEventReceiver {
public:
    void SetSpeed(float speed) { _speed = speed; }
    float Speed() const { return _speed; }
    void SetUpValue(std::int32_t value) { _upValue = value; }
    bool IsReflected() const { return _isReflected; }
    std::optional<platform::Vec3> MoveTargetPosition() const { return _moveTargetPosition; }

    void SetTarget(platform::Vec3 position);
    void MoveToUp();
    void MoveToTarget();
    void Reflection() override;
    void OnAnimationEvent(const platform::AnimationEvent& event) override;

protected:
    void Update() override;
    void OnTriggerEnter(platform::Collider2D& other) override;

private:
    bool IsOffScreen() const;

    std::int32_t _upValue = 5;
    float _speed = 6;
    std::optional<platform::Vec3> _endTargetPosition;
    std::optional<platform::Vec3> _upTargetPosition;
    std::optional<platform::Vec3> _moveTargetPosition;
    bool _isReflected = false;
    platform::Ref<platform::SceneObject> _reflector;
};

}  // namespace sg
