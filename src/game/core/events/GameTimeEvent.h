// Event: declared for pausing game time; nothing raises it.
#pragma once

#include "core/GameEvent.h"

namespace sg {

struct GameTimeEvent : GameEvent {
    bool IsGamePause = false;
};

}  // namespace sg
