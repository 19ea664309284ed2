// The side a unit moves towards, usable as a sign (1 right, -1 left; there is no zero).
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace sg {

enum class Side : std::int32_t {
    Right = 1,
    Left = -1,
};

/// The value's name, as stored in saved data and shown in logs.
inline std::string_view ToString(Side value) {
    switch (value) {
        case Side::Right:
            return "Right";
        case Side::Left:
            return "Left";
    }
    throw std::invalid_argument("unknown Side value " +
                                std::to_string(static_cast<std::int32_t>(value)));
}

}  // namespace sg
