// Event: the debug switch was set.
#pragma once

#include "core/GameEvent.h"

namespace sg {

struct DebugModeChangedEvent : GameEvent {
    /// The new state of the switch.
    bool DebugMode = false;
};

}  // namespace sg
