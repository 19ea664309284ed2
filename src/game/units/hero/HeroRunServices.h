// Where the hero's state reaches the run-wide services that are not part of the hero.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace sg {

/// Filled by whoever composes the game scene; an empty hook is skipped, so the hero works in
/// tests and in scenes that lack one of these services.
struct HeroRunServices {
    /// GameState.GameLose: the run is lost (opens the lose window).
    std::function<void()> GameLose;
    /// Statistics.SetSessionScore: stores the run score under "STATISTICS.SESSION_SCORE".
    std::function<void(std::int32_t score)> SetSessionScore;
};

}  // namespace sg
