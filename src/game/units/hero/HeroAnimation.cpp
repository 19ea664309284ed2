// Drives the hero's animation controller.
#include "units/hero/HeroAnimation.h"

namespace sg {

// Forwards attack and ability requests to the animator and keeps two picture sets, the default and
// the one in use. Awake copies the default first, because the mirror check reads the set in use.
void HeroAnimation::Awake() {
    _animationSprites = _defaultAnimationSprites;
    CheckOnMirroredAnimation();
}

// One empty name is enough: with three of the four left pictures present the result is still true.
// Later skin changes do not call this.
bool HeroAnimation::CheckOnMirroredAnimation() {
    const auto& s = _animationSprites;
    _isMirroredAnimation = s.AttackLeftDownStartAnimationSprite.empty() ||
                           s.AttackLeftDownEndAnimationSprite.empty() ||
                           s.AttackLeftUpStartAnimationSprite.empty() ||
                           s.AttackLeftUpEndAnimationSprite.empty();
    return _isMirroredAnimation;
}

void HeroAnimation::SetBool(const char* name) {
    if (platform::Animator* animator = _animator.Get()) animator->SetBool(name, true);
}

void HeroAnimation::StartAbilityAnimationStart() {
    if (platform::Animator* animator = _animator.Get())
        animator->SetTrigger(_ABILITY_START_TRIGGER_NAME);
}

void HeroAnimation::EndAbilityAnimationStart() {
    if (platform::Animator* animator = _animator.Get())
        animator->SetTrigger(_ABILITY_END_TRIGGER_NAME);
}

}  // namespace sg
