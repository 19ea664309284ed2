// A mob's body trigger.
#include "units/enemy/EnemyColliderHandler.h"

#include "core/GameSceneEvents.h"
#include "core/GlobalEventService.h"
#include "platform/animation/AnimationEvent.h"
#include "platform/engine/Physics2D.h"

namespace sg {

// Turns the body's trigger entries into global collision events, and the animator's attack event
// into a notification for the mob.
void EnemyColliderHandler::AttackAnimationEvent() {
    EnemyOnAttackAnimationEvent.Raise();
}

void EnemyColliderHandler::OnAnimationEvent(const platform::AnimationEvent& event) {
    if (event.functionName == ATTACK_ANIMATION_EVENT) AttackAnimationEvent();
}

void EnemyColliderHandler::OnTriggerEnter(platform::Collider2D& other) {
    // One shared event object is refilled for each contact, so a listener must not keep it for
    // later use.
    auto& collision = GameSceneEvents::EnemyCollisionEvent;
    collision.SourceObject = _owner;
    collision.CollisionObject = &other.Object();
    collision.CollisionType = AttackType::Melee;
    GlobalEventService::Broadcast(collision);
}

}  // namespace sg
