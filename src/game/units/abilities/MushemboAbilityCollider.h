// The explosive shot of Mushembo's ability.
#pragma once

#include "core/events/HeroCollisionEvent.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace sg {

class ColliderHandler;

/// Rides on the ability's projectile next to its collider handler. While the shot flies it
/// listens to the hero's hits: each one shows a BombExplosion where the hit landed and blows up
/// every mob on the struck mob's side with `_explosionAbilityDamage`, don't-explode mobs too,
/// with `_owner` as the damager.
///
/// A shot reacts to every hit of the hero while it lives, not only to its own, as the ability
/// was designed: a hit while several shots fly sets off one blast per shot.
class MushemboAbilityCollider : public platform::Component {
public:
    void SetExplosionAbilityDamage(float value) { _explosionAbilityDamage = value; }
    float ExplosionAbilityDamage() const { return _explosionAbilityDamage; }
    void SetOwner(platform::SceneObject* owner) { _owner = owner; }
    platform::SceneObject* Owner() const { return _owner.Get(); }

    void OnHeroCollision(HeroCollisionEvent& heroCollisionEvent);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    float _explosionAbilityDamage = 0;
    platform::Ref<platform::SceneObject> _owner;
    platform::Ref<ColliderHandler> _colliderHandler;
};

}  // namespace sg
