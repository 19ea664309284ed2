// Event: the lose window opened.
#pragma once

#include "core/GameEvent.h"

namespace sg {

struct GameOverEvent : GameEvent {};

}  // namespace sg
