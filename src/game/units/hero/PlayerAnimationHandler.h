// Receives the hero animation's events: it places the pictures and delivers the hit.
#pragma once

#include <string>

#include "core/Notification.h"
#include "core/events/HeroLoadEvent.h"
#include "platform/animation/IAnimationEventReceiver.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "units/AttackDirection.h"

namespace sg {

class Hero;

/// Sits on the object that carries the hero's Animator. Events it understands (the controller
/// content calls them with the direction's number as the int argument):
///   SetAttackStartAnimationFrame(direction), AttackHit(), SetAttackEndAnimationFrame(direction),
///   SetIdleStartAnimationFrame().
/// Left directions of a mirrored hero show the right pictures flipped. Nothing happens before
/// the hero is loaded (HeroLoadEvent).
class PlayerAnimationHandler : public platform::Component,
                               public platform::IAnimationEventReceiver {
public:
    /// The picture now shown and whether it is flipped horizontally.
    Notification<const std::string&, bool> HeroSpriteOnChange;

    void OnHeroLoad(HeroLoadEvent& heroLoadEvent);
    void AttackHit();
    void SetAttackStartAnimationFrame(AttackDirection attackDirection);
    void SetAttackEndAnimationFrame(AttackDirection attackDirection);
    void SetIdleStartAnimationFrame();

    void OnAnimationEvent(const platform::AnimationEvent& event) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void SetAttackFrame(AttackDirection direction, bool start);
    void Show(const std::string& sprite, bool flip);

    platform::Ref<platform::Component> _hero;
};

}  // namespace sg
