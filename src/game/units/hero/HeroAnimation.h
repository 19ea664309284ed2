// Drives the hero's animation controller: attack parameters, ability triggers, picture sets.
#pragma once

#include "platform/animation/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "units/hero/AnimationSpritesStruct.h"

namespace sg {

/// The controller (content/animations/hero.json) starts an attack animation when its boolean
/// turns true and returns to idle through the state that resets all four booleans, so one
/// request plays one attack. The pictures themselves are placed by the animation's events
/// (PlayerAnimationHandler) from AnimationSprites, so a changed skin shows at once.
class HeroAnimation : public platform::Component {
public:
    static constexpr const char* _ATTACK_TO_RIGHT_DOWN_BOOL_NAME = "IsRightDownAttack";
    static constexpr const char* _ATTACK_TO_RIGHT_UP_BOOL_NAME = "IsRightUpAttack";
    static constexpr const char* _ATTACK_TO_LEFT_DOWN_BOOL_NAME = "IsLeftDownAttack";
    static constexpr const char* _ATTACK_TO_LEFT_UP_BOOL_NAME = "IsLeftUpAttack";
    static constexpr const char* _ABILITY_START_TRIGGER_NAME = "AbilityStartTrigger";
    static constexpr const char* _ABILITY_END_TRIGGER_NAME = "AbilityEndTrigger";

    /// Template set-up, before the object wakes.
    void SetAnimator(platform::Animator* animator) { _animator = animator; }
    void SetDefaultAnimationSprites(AnimationSpritesStruct sprites) {
        _defaultAnimationSprites = std::move(sprites);
    }
    platform::Animator* GetAnimator() const { return _animator.Get(); }

    void AttackToRightDownAnimationStart() { SetBool(_ATTACK_TO_RIGHT_DOWN_BOOL_NAME); }
    void AttackToRightUpAnimationStart() { SetBool(_ATTACK_TO_RIGHT_UP_BOOL_NAME); }
    void AttackToLeftDownAnimationStart() { SetBool(_ATTACK_TO_LEFT_DOWN_BOOL_NAME); }
    void AttackToLeftUpAnimationStart() { SetBool(_ATTACK_TO_LEFT_UP_BOOL_NAME); }
    void StartAbilityAnimationStart();
    void EndAbilityAnimationStart();

    const AnimationSpritesStruct& AnimationSprites() const { return _animationSprites; }
    void SetAnimationSprites(AnimationSpritesStruct sprites) {
        _animationSprites = std::move(sprites);
    }
    void ChangeAnimationSprites(AnimationSpritesStruct sprites) {
        _animationSprites = std::move(sprites);
    }
    void ResetDefaultAnimationSprites() { _animationSprites = _defaultAnimationSprites; }

    /// True when one of the four left pictures in use is missing: left attacks then show the
    /// right pictures mirrored. Worked out on creation only.
    bool CheckOnMirroredAnimation();
    bool IsMirroredAnimation() const { return _isMirroredAnimation; }

protected:
    void Awake() override;

private:
    void SetBool(const char* name);

    platform::Ref<platform::Animator> _animator;
    bool _isMirroredAnimation = false;
    AnimationSpritesStruct _defaultAnimationSprites;
    AnimationSpritesStruct _animationSprites;
};

}  // namespace sg
