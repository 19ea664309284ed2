// The values a save record can hold in play: what lies outside them is damage, not progress.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "services/HeroesData.h"
#include "services/InventoryData.h"
#include "services/ItemsData.h"
#include "services/ResourcesData.h"
#include "services/StatisticsData.h"

namespace sg {

/// A record can be valid JSON of the right shape and still hold what play never makes: a
/// negative gold amount, level 0, minus three bombs, 3e38 gold. Taken as they are such values
/// break the game quietly (a fortune in the shop, counters that run backwards), so each one is
/// put back to its member's default and reported like any other damaged member; the caller
/// keeps the stored record aside first.
///
/// Bounds: counts, levels and indexes are never negative; a level is at least 1 and at most the
/// hero's own maximum when the content knows the hero; gold lies in [0, MAX_GOLD].
class SaveRanges {
public:
    /// Largest gold amount kept: up to 2^24 a float counts every single piece of gold; above it
    /// a reward of a few pieces would be lost to rounding, and no player earns that much.
    static constexpr float MAX_GOLD = 16777216.0f;

    /// The hero's highest level by PlayerType name, or 0 when the content has no such hero.
    using MaxLevel = std::function<std::int32_t(std::string_view)>;

    // Each resets the members out of range and answers one text per member
    // ("heroesSaveDatas[1].currentLevel: -7 is out of range; kept the default").
    static std::vector<std::string> Check(HeroesData& record, const MaxLevel& maxLevel);
    static std::vector<std::string> Check(ItemsData& record);
    static std::vector<std::string> Check(ResourcesData& record);
    static std::vector<std::string> Check(InventoryData& record);
    static std::vector<std::string> Check(StatisticsData& record);
};

}  // namespace sg
