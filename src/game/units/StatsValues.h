// Base statistics of a unit: maximum level and maximum health.
#pragma once

#include <cstdint>

namespace sg {

struct StatsValues {
    static constexpr std::int32_t BASIC_EXP_VALUE = 50;

    std::int32_t maxLevel = 0;
    float maxHealth = 0;

    StatsValues() = default;
    StatsValues(float maxHealth_, std::int32_t maxLevel_)
        : maxLevel(maxLevel_), maxHealth(maxHealth_) {}
    bool operator==(const StatsValues&) const = default;
};

}  // namespace sg
