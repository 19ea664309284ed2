// A mob's projectile.
#include "units/enemy/EnemyRangeAttackColliderHandler.h"

#include <cmath>

#include "core/GameSceneEvents.h"
#include "core/GlobalEventService.h"
#include "platform/animation/AnimationEvent.h"
#include "platform/engine/Physics2D.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "units/enemy/Enemy.h"
#include "units/enemy/EnemyColliderHandler.h"
#include "units/enemy/EnemyState.h"
#include "units/hero/Hero.h"
#include "units/hero/PlayerColliderHandler.h"

namespace sg {

// Flies a mob's projectile and settles what it hits. SetTarget stores the end point and an up
// point, and Update moves the shot each frame towards whichever point is current; animation events
// switch between the two, and Reflection replaces the current one with the owner's position. Each
// contact is broadcast first, then the projectile is destroyed if it touched the hero, or handled
// as a returned shot if it was reflected.
void EnemyRangeAttackColliderHandler::SetTarget(platform::Vec3 position) {
    _endTargetPosition = position;
    // The up point is a place in the world, not an offset: every shot arcs through it.
    const float angle = GetTransform().Rotation() * platform::kDegToRad;
    // The direction is the projectile's own up axis. At rotation 0 it is (0, 1, 0), so an up value
    // of 5 gives the point (0, 5, 0); at 90 degrees it gives about (-5, 0, 0).
    const platform::Vec3 up{-std::sin(angle), std::cos(angle), 0};
    _upTargetPosition = up * static_cast<float>(_upValue);
    _moveTargetPosition = _upTargetPosition;
}

void EnemyRangeAttackColliderHandler::MoveToUp() {
    _moveTargetPosition = _upTargetPosition;
}

void EnemyRangeAttackColliderHandler::MoveToTarget() {
    _moveTargetPosition = _endTargetPosition;
}

void EnemyRangeAttackColliderHandler::Reflection() {
    _isReflected = true;
    if (Hero* hero = Hero::Instance()) _reflector = &hero->Object();
    // The position is copied once, so the shot does not follow an owner that moves on. If the
    // owner is gone, the current target stays.
    if (platform::SceneObject* owner = _owner.Get())
        _moveTargetPosition = owner->GetTransform().Position();
}

void EnemyRangeAttackColliderHandler::OnAnimationEvent(const platform::AnimationEvent& event) {
    if (event.functionName == "MoveToUp")
        MoveToUp();
    else if (event.functionName == "MoveToTarget")
        MoveToTarget();
}

bool EnemyRangeAttackColliderHandler::IsOffScreen() const {
    platform::Camera* camera = platform::Camera::Main(GetWorld());
    // Without a main camera the shot counts as on screen, so its course is left alone.
    if (!camera) return false;
    const platform::Vec2 screen = camera->WorldToScreenPoint(GetTransform().Position());
    const platform::Vec2 size = camera->ScreenSize();
    return screen.x < 0 || screen.x > size.x || screen.y < 0 || screen.y > size.y;
}

void EnemyRangeAttackColliderHandler::Update() {
    if (_moveTargetPosition) {
        if (IsOffScreen()) _moveTargetPosition = _endTargetPosition;
        // Checked again because the end point is empty if SetTarget was never called.
        if (_moveTargetPosition) {
            platform::Transform& t = GetTransform();
            platform::Vec3 at = t.Position();
            const platform::Vec3 target = *_moveTargetPosition;
            const float dx = target.x - at.x, dy = target.y - at.y;
            const float distance = std::sqrt(dx * dx + dy * dy);
            if (distance > 0) t.SetRotation(std::atan2(dy, dx) / platform::kDegToRad);
            const float step = _speed * GetWorld().GetTime().deltaTime;
            // Snaps to the target when one step would reach or pass it, which also avoids dividing
            // by a zero distance. At speed 6 and a frame of 0.02 s the step is 0.12: from 0.1 away
            // it lands exactly, from 3 away it covers 0.12.
            if (distance <= step || distance == 0) {
                at = {target.x, target.y, 0};
            } else {
                at = {at.x + dx / distance * step, at.y + dy / distance * step, 0};
            }
            t.SetPosition(at);
        }
    }
    platform::SceneObject* owner = _owner.Get();
    // A shot does not outlive its mob: it goes as soon as the owner is destroyed or inactive,
    // whatever its flight state.
    if (!owner || !owner->ActiveInHierarchy()) GetWorld().Destroy(&Object());
}

void EnemyRangeAttackColliderHandler::OnTriggerEnter(platform::Collider2D& other) {
    auto& collision = GameSceneEvents::EnemyCollisionEvent;
    collision.SourceObject = _owner;
    collision.CollisionObject = &other.Object();
    collision.CollisionType = AttackType::Range;
    GlobalEventService::Broadcast(collision);

    if (other.Object().GetComponent<PlayerColliderHandler>()) {
        GetWorld().Destroy(&Object());
        return;
    }
    if (!_isReflected || !other.Object().GetComponent<EnemyColliderHandler>()) return;
    // The touched collider sits on the mob's picture object, so the Enemy is looked for on its
    // parent.
    platform::SceneObject* parent = other.Object().GetTransform().Parent();
    Enemy* mob = parent ? parent->GetComponent<Enemy>() : nullptr;
    EnemyState* state = mob ? mob->EnemyState() : nullptr;
    if (!state || !mob->EnemyData() || mob->EnemyData()->MobType() != MobType::ForestBoss) return;
    platform::SceneObject* damager = _reflector.Get() ? _reflector.Get() : &Object();
    state->TakeDamage(1, damager, std::nullopt, false);
    GetWorld().Destroy(&Object());
}

}  // namespace sg
