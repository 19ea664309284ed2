// A mob's animator.
#include "units/enemy/MobAnimation.h"

#include "platform/animation/AnimatorController.h"
#include "platform/engine/SceneObject.h"

namespace sg {

void MobAnimation::Awake() {
    if (!_animator) _animator = Object().GetComponentInChildren<platform::Animator>(true);
}

void MobAnimation::StartAttackAnimation() {
    platform::Animator* animator = _animator.Get();
    if (!animator || !animator->Controller()) return;
    if (animator->Controller()->StateIndex(ATTACK_STATE) < 0) return;
    animator->Play(ATTACK_STATE);
}

void MobAnimation::SetAnimatorController(
    std::shared_ptr<const platform::AnimatorController> controller) {
    if (platform::Animator* animator = _animator.Get()) animator->SetController(std::move(controller));
}

}  // namespace sg
