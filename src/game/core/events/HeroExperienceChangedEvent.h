// Event: a hero's experience changed.
#pragma once

#include <cstdint>

#include "core/GameEvent.h"
#include "units/PlayerType.h"

namespace sg {

struct HeroExperienceChangedEvent : GameEvent {
    /// Hero kind whose experience changed.
    sg::PlayerType PlayerType{};
    /// Experience held in the current level.
    float CurrentExperienceValue = 0;
    /// Experience needed to complete the current level.
    std::uint64_t MaxExperienceValue = 0;
};

}  // namespace sg
