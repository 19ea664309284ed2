// Common behaviour of the hero's attack colliders.
#include "units/hero/AttackColliderHandler.h"

#include "core/GameSceneEvents.h"
#include "core/GlobalEventService.h"
#include "platform/engine/Physics2D.h"
#include "platform/engine/World.h"
#include "units/UnitMover.h"
#include "units/hero/IReflectableProjectile.h"

namespace sg {

// Holds the steps that the hero's attack colliders share: timed removal, short-lived effects,
// turning back mob projectiles and reporting a touch. Start schedules the removal, while the other
// methods run when a caller asks for them. RaiseHeroCollision fills one shared event and
// broadcasts it, with the attack type supplied by the subclass.
void AttackColliderHandler::Start() {
    if (_aditionalParameters.OverrideLifeTime)
        GetWorld().Destroy(&Object(), _aditionalParameters.LifeTimeValue);
}

void AttackColliderHandler::InstantiateAttackEffect(platform::SceneObject* attackEffectPlace) {
    if (!_aditionalParameters.AttackEffectTemplate.Valid()) return;
    auto& effect =
        GetWorld().Instantiate(_aditionalParameters.AttackEffectTemplate, attackEffectPlace);
    GetWorld().Destroy(&effect, _EFFECT_DESTROY_DELAY);
}

void AttackColliderHandler::InstantiateAttackCollisionEffect(
    platform::SceneObject& attackCollisionTransform) {
    if (!_aditionalParameters.AttackCollisionEffectTemplate.Valid()) return;
    auto& world = GetWorld();
    // Created at the touched object's position but with no parent, so it is not attached to that
    // object.
    auto& effect =
        world.Instantiate(_aditionalParameters.AttackCollisionEffectTemplate,
                          attackCollisionTransform.GetTransform().Position(), 0, nullptr);
    // One draw serves all three axes, which keeps the scale uniform: a draw of 0.6 gives (0.6,
    // 0.6, 0.6).
    const float scale = world.Rng().Range(0.5f, 0.75f);
    effect.GetTransform().SetLocalScale({scale, scale, scale});
    world.Destroy(&effect, _EFFECT_DESTROY_DELAY);
}

bool AttackColliderHandler::ReflectMobProjectile(platform::Collider2D& other) {
    auto* projectile = other.Object().GetComponent<IReflectableProjectile>();
    // On false nothing has changed, so the caller can go on to treat the touch as an ordinary one.
    if (!projectile) return false;
    projectile->Reflection();
    GetWorld().Destroy(&Object());
    return true;
}

void AttackColliderHandler::RaiseHeroCollision(platform::SceneObject& touched) {
    // The same event object serves each raise, so a listener that needs the values later must copy
    // them.
    auto& evt = GameSceneEvents::HeroCollisionEvent;
    evt.SourceObject = &Object();
    evt.CollisionObject = &touched;
    // This is the touched object's own position, not the point of contact.
    evt.CollisionPosition = touched.GetTransform().Position();
    evt.AttackDamage = _attackDamage;
    evt.AttackDirection = _attackDirection;
    if (auto* handler = touched.GetComponent<ColliderHandler>())
        if (platform::SceneObject* owner = handler->GetOwner())
            if (auto* mover = owner->GetComponent<UnitMover>())
                evt.CollisionMovementSide = mover->MovementSide();
    evt.CollisionType = AttackType();
    GlobalEventService::Broadcast(evt);
}

}  // namespace sg
