// Who a tween belongs to: the world it runs in and the object whose destruction kills it.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

namespace sg::platform {

class World;

/// Converts from a scene object or component (the tween dies with it) or from a bare world (a
/// tween nobody owns, which only its duration or Kill ends). References only, so there is no
/// null owner to trip over: inside a component pass `*this`.
struct TweenOwner {
    TweenOwner(SceneObject& object) : world(&object.GetWorld()), life(&object), owned(true) {}
    TweenOwner(Component& component)
        : world(&component.GetWorld()), life(&component), owned(true) {}
    TweenOwner(World& w) : world(&w) {}

    World* world;
    Ref<EngineObject> life;
    bool owned = false;
};

}  // namespace sg::platform
