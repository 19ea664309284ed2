// Where hero progress reaches services that are not part of the hero data: statistics and the
// stored current-hero index.
#pragma once

#include <cstdint>
#include <functional>

namespace sg {

/// Set once by whoever composes the services (the content service hands the same hooks to every
/// hero). An empty hook is skipped, so heroes work before those services exist.
struct HeroAssetHooks {
    /// The statistics store's SetFirstHeroLevelGain: records the highest level any hero reached
    /// (and grants the hero-level achievements). Called with the new level on every level-up.
    std::function<void(std::int32_t level)> SetFirstHeroLevelGain;
    /// PlayerData.SetCurrentPlayerIndex: remembers the position of the hero the player plays with.
    std::function<void(std::int32_t index)> SetCurrentPlayerIndex;
};

}  // namespace sg
