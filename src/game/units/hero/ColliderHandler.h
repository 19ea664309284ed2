// A trigger collider that belongs to a unit: the hero's body, its swings and projectiles, and
// (later) the mobs' colliders.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

namespace sg {

/// The owner is the unit the collider speaks for; collision listeners look the unit up through
/// it rather than through the collider's own object, which is usually a child or a free flyer.
class ColliderHandler : public platform::Component {
public:
    void SetOwner(platform::SceneObject* owner) { _owner = owner; }
    /// The owning unit's object, or nullptr when none was set or it is gone.
    platform::SceneObject* GetOwner() const { return _owner.Get(); }

protected:
    platform::Ref<platform::SceneObject> _owner;
};

}  // namespace sg
