// Adding to the game's 32-bit counters (kills, item amounts, potions bought) without wrapping.
#pragma once

#include <cstdint>
#include <limits>

namespace sg {

/// `counter + value`, held to the 32-bit range: a counter that has reached the largest value
/// stays there instead of wrapping negative (which the next load would take for damage and reset
/// to 0). The record format keeps 32-bit integers, so the counters do not widen.
[[nodiscard]] constexpr std::int32_t SaturatingAdd(std::int32_t counter, std::int32_t value) {
    const std::int64_t sum = std::int64_t{counter} + value;
    if (sum > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (sum < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(sum);
}

}  // namespace sg
