// Event: a hero's level rose or fell.
#pragma once

#include <cstdint>

#include "core/GameEvent.h"
#include "units/PlayerType.h"

namespace sg {

struct HeroLevelChangedEvent : GameEvent {
    /// Hero kind whose level changed.
    sg::PlayerType PlayerType{};
    /// The new level.
    std::int32_t LevelValue = 0;
};

}  // namespace sg
