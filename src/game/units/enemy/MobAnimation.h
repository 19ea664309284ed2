// A mob's animator: its kind's controller and the shooting animation.
#pragma once

#include <memory>

#include "platform/animation/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace sg {

/// The animator sits on the mob's picture (a child); it is looked up on creation.
class MobAnimation : public platform::Component {
public:
    static constexpr const char* ATTACK_STATE = "Attack";

    void SetAnimator(platform::Animator* animator) { _animator = animator; }
    platform::Animator* Animator() const { return _animator.Get(); }
    /// Restarts the "Attack" state; a controller without it plays nothing new.
    void StartAttackAnimation();
    void SetAnimatorController(std::shared_ptr<const platform::AnimatorController> controller);

protected:
    void Awake() override;

private:
    platform::Ref<platform::Animator> _animator;
};

}  // namespace sg
