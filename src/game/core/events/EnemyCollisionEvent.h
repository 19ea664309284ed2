// Event: a mob's collider or projectile touched something.
#pragma once

#include "core/GameEvent.h"
#include "platform/engine/SceneObject.h"
#include "units/AttackType.h"

namespace sg {

struct EnemyCollisionEvent : GameEvent {
    /// The mob that owns the collider or projectile.
    platform::Ref<platform::SceneObject> SourceObject;
    /// The object touched.
    platform::Ref<platform::SceneObject> CollisionObject;
    /// Melee for the body collider, Range for a projectile.
    sg::AttackType CollisionType{};
};

}  // namespace sg
