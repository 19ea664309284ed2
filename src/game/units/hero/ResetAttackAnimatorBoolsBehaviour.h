// Controller-state behaviour that ends an attack request: all four attack booleans go false.
// A request still waiting for its strike is then asked for again.
#pragma once

#include "platform/animation/Animator.h"
#include "platform/animation/StateBehaviour.h"
#include "platform/animation/StateBehaviourRegistry.h"
#include "units/hero/HeroAnimation.h"
#include "units/hero/HeroCombat.h"

namespace sg {

class ResetAttackAnimatorBoolsBehaviour : public platform::StateBehaviour {
public:
    static constexpr const char* NAME = "ResetAttackAnimatorBoolsBehaviour";

    void OnStateEnter(platform::Animator& animator) override {
        animator.SetBool(HeroAnimation::_ATTACK_TO_RIGHT_UP_BOOL_NAME, false);
        animator.SetBool(HeroAnimation::_ATTACK_TO_RIGHT_DOWN_BOOL_NAME, false);
        animator.SetBool(HeroAnimation::_ATTACK_TO_LEFT_DOWN_BOOL_NAME, false);
        animator.SetBool(HeroAnimation::_ATTACK_TO_LEFT_UP_BOOL_NAME, false);
        // A request made after the last hit frame has not been played yet: it asks again.
        if (auto* combat = animator.Object().GetComponentInParent<HeroCombat>())
            combat->OnAttackAnimationReset();
    }
};

/// Behaviour that only marks the additional ability's animation states.
class AdditionalAbilityAnimationBehaviour : public platform::StateBehaviour {
public:
    static constexpr const char* NAME = "AdditionalAbilityAnimationBehaviour";
};

/// Makes the hero's state behaviours known to the controller loader.
inline void RegisterHeroAnimationBehaviours(platform::StateBehaviourRegistry& registry) {
    registry.Register<ResetAttackAnimatorBoolsBehaviour>(ResetAttackAnimatorBoolsBehaviour::NAME);
    registry.Register<AdditionalAbilityAnimationBehaviour>(
        AdditionalAbilityAnimationBehaviour::NAME);
}

}  // namespace sg
