// Event: a location was entered.
#pragma once

#include "core/GameEvent.h"

namespace sg {

class ILocationBehaviour;  // game_scene/ILocationBehaviour.h

struct LocationChangedEvent : GameEvent {
    /// The location just entered (valid while the location exists).
    sg::ILocationBehaviour* LocationBehaviour = nullptr;
};

}  // namespace sg
