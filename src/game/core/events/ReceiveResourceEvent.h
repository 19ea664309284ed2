// Event: the hero received experience or gold for a kill.
#pragma once

#include "core/GameEvent.h"
#include "data/ReceivedResourceType.h"

namespace sg {

struct ReceiveResourceEvent : GameEvent {
    /// What was received.
    sg::ReceivedResourceType ReceivedResourceType{};
    /// Amount received.
    float Value = 0;
};

}  // namespace sg
