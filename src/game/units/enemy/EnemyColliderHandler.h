// A mob's body trigger: reports what the mob touches and passes on its attack-animation moment.
#pragma once

#include "core/Notification.h"
#include "platform/animation/IAnimationEventReceiver.h"
#include "units/hero/ColliderHandler.h"

namespace sg {

/// Sits on the mob's picture object with the hit box that Enemy::LoadMob makes. Every entry
/// raises EnemyCollisionEvent (the mob as source, Melee); the mob's state decides whether the
/// touched object was the hero. The picture's animator calls the animation event
/// "AttackAnimationEvent" at the moment of a shot.
class EnemyColliderHandler : public ColliderHandler, public platform::IAnimationEventReceiver {
public:
    static constexpr const char* ATTACK_ANIMATION_EVENT = "AttackAnimationEvent";

    Notification<> EnemyOnAttackAnimationEvent;

    void AttackAnimationEvent();
    void OnAnimationEvent(const platform::AnimationEvent& event) override;

protected:
    void OnTriggerEnter(platform::Collider2D& other) override;
};

}  // namespace sg
