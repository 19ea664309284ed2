// Event: declared for the loading screen; nothing raises it.
#pragma once

#include "core/GameEvent.h"

namespace sg {

struct LoadingEvent : GameEvent {
    float _loadingDuration = 0;
};

}  // namespace sg
