// Event: the hero died.
#pragma once

#include "core/GameEvent.h"
#include "platform/engine/SceneObject.h"

namespace sg {

struct HeroKilledEvent : GameEvent {
    /// The last object that damaged the hero.
    platform::Ref<platform::SceneObject> HeroKillerObject;
};

}  // namespace sg
