// What a periodic influence effect does at each tick.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace sg {

enum class PeriodicInfluenceEffectType : std::int32_t {
    None = 0,
    PoisonDamage = 1,
};

/// The value's name, as content files and log lines use it.
inline std::string_view ToString(PeriodicInfluenceEffectType value) {
    switch (value) {
        case PeriodicInfluenceEffectType::None:
            return "None";
        case PeriodicInfluenceEffectType::PoisonDamage:
            return "PoisonDamage";
    }
    throw std::invalid_argument("unknown PeriodicInfluenceEffectType value " +
                                std::to_string(static_cast<std::int32_t>(value)));
}

/// The value of a name, or nothing for a name that is not one.
inline std::optional<PeriodicInfluenceEffectType> ParsePeriodicInfluenceEffectType(
    std::string_view name) {
    if (name == "None") return PeriodicInfluenceEffectType::None;
    if (name == "PoisonDamage") return PeriodicInfluenceEffectType::PoisonDamage;
    return std::nullopt;
}

}  // namespace sg
