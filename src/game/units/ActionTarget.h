// Whom an action or influence effect of a mob reaches.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace sg {

enum class ActionTarget : std::int32_t {
    None = 0,
    All = 1,
    Mobs = 2,
    Hero = 3,
};

/// The value's name, as stored in saved data and shown in logs.
inline std::string_view ToString(ActionTarget value) {
    switch (value) {
        case ActionTarget::None:
            return "None";
        case ActionTarget::All:
            return "All";
        case ActionTarget::Mobs:
            return "Mobs";
        case ActionTarget::Hero:
            return "Hero";
    }
    throw std::invalid_argument("unknown ActionTarget value " +
                                std::to_string(static_cast<std::int32_t>(value)));
}

}  // namespace sg
