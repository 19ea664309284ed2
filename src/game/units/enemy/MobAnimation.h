// A mob's animator: its kind's controller, the shooting animation and the hit pose.
#pragma once

#include <limits>
#include <memory>

#include "platform/animation/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace sg {

/// The animator sits on the mob's picture (a child); it is looked up on creation.
///
/// Every time the mob's health goes down and it is still alive, the "Hit" state plays (the
/// kind's hit pose for a moment, then back to moving), together with the red flash of the
/// visual effects. A shot being aimed is never cut short: while "Attack" plays the hit pose is
/// left out, or the shot at its hit frame would be lost. Heals show no pose.
class MobAnimation : public platform::Component {
public:
    static constexpr const char* ATTACK_STATE = "Attack";
    static constexpr const char* HIT_STATE = "Hit";

    void SetAnimator(platform::Animator* animator) { _animator = animator; }
    platform::Animator* Animator() const { return _animator.Get(); }
    /// Restarts the "Attack" state; a controller without it plays nothing new.
    void StartAttackAnimation();
    /// Restarts the "Hit" state unless the mob is shooting; a controller without it plays
    /// nothing new.
    void StartHitAnimation();
    void SetAnimatorController(std::shared_ptr<const platform::AnimatorController> controller);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnHealthChanged();

    platform::Ref<platform::Animator> _animator;
    platform::Ref<platform::Component> _enemyState;
    float _lastHealth = std::numeric_limits<float>::quiet_NaN();
};

}  // namespace sg
