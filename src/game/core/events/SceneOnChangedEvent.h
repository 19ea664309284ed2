// Event: a scene is about to be loaded.
#pragma once

#include "core/GameEvent.h"
#include "services/SceneType.h"

namespace sg {

struct SceneOnChangedEvent : GameEvent {
    /// The scene about to be loaded.
    sg::SceneType SceneType{};
};

}  // namespace sg
