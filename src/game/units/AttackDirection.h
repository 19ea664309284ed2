// The four diagonal directions a unit can strike in, plus all of them at once.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace sg {

enum class AttackDirection : std::int32_t {
    RightDown = 0,
    RightUp = 1,
    LeftDown = 2,
    LeftUp = 3,
    All = 4,
};

/// The value's name, as stored in saved data and shown in logs.
inline std::string_view ToString(AttackDirection value) {
    switch (value) {
        case AttackDirection::RightDown:
            return "RightDown";
        case AttackDirection::RightUp:
            return "RightUp";
        case AttackDirection::LeftDown:
            return "LeftDown";
        case AttackDirection::LeftUp:
            return "LeftUp";
        case AttackDirection::All:
            return "All";
    }
    throw std::invalid_argument("unknown AttackDirection value " +
                                std::to_string(static_cast<std::int32_t>(value)));
}

}  // namespace sg
