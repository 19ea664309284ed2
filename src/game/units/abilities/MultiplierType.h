// Which reward a multiplier influence effect raises or lowers.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace sg {

enum class MultiplierType : std::int32_t {
    None = 0,
    GoldReceived = 1,
    ExperienceReceived = 2,
};

/// The value's name, as content files and log lines use it.
inline std::string_view ToString(MultiplierType value) {
    switch (value) {
        case MultiplierType::None:
            return "None";
        case MultiplierType::GoldReceived:
            return "GoldReceived";
        case MultiplierType::ExperienceReceived:
            return "ExperienceReceived";
    }
    throw std::invalid_argument("unknown MultiplierType value " +
                                std::to_string(static_cast<std::int32_t>(value)));
}

/// The value of a name, or nothing for a name that is not one.
inline std::optional<MultiplierType> ParseMultiplierType(std::string_view name) {
    if (name == "None") return MultiplierType::None;
    if (name == "GoldReceived") return MultiplierType::GoldReceived;
    if (name == "ExperienceReceived") return MultiplierType::ExperienceReceived;
    return std::nullopt;
}

}  // namespace sg
