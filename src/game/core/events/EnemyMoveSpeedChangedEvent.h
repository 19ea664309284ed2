// Event: declared for a change of mob speed; nothing raises it.
#pragma once

#include "core/GameEvent.h"

namespace sg {

struct EnemyMoveSpeedChangedEvent : GameEvent {
    bool IsSlow = false;
    float MoveSpeedChangeProcent = 0;
};

}  // namespace sg
