// Event: a hero attack collider touched something.
#pragma once

#include "core/GameEvent.h"
#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"
#include "units/AttackDirection.h"
#include "units/AttackType.h"
#include "units/Side.h"

namespace sg {

struct HeroCollisionEvent : GameEvent {
    /// The attack collider (melee swing or projectile).
    platform::Ref<platform::SceneObject> SourceObject;
    /// The object it touched.
    platform::Ref<platform::SceneObject> CollisionObject;
    /// Position of the touched object.
    platform::Vec3 CollisionPosition;
    /// Movement side of the touched unit; written only when it carries a collider handler.
    sg::Side CollisionMovementSide{};
    /// Melee for a melee collider, Range for a projectile.
    sg::AttackType CollisionType{};
    /// Damage carried by the collider.
    float AttackDamage = 0;
    /// Direction carried by the collider.
    sg::AttackDirection AttackDirection{};
};

}  // namespace sg
