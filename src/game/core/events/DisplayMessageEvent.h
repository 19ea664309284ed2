// Event: declared for showing a message; nothing raises it.
#pragma once

#include <string>

#include "core/GameEvent.h"

namespace sg {

struct DisplayMessageEvent : GameEvent {
    std::string Message;
    float DelayBeforeDisplay = 0;
};

}  // namespace sg
