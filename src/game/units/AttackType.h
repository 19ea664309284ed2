// How an attack reaches its target: a melee swing, a projectile, or both.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace sg {

enum class AttackType : std::int32_t {
    Melee = 0,
    Range = 1,
    Combined = 2,
};

/// The value's name, as stored in saved data and shown in logs.
inline std::string_view ToString(AttackType value) {
    switch (value) {
        case AttackType::Melee:
            return "Melee";
        case AttackType::Range:
            return "Range";
        case AttackType::Combined:
            return "Combined";
    }
    throw std::invalid_argument("unknown AttackType value " +
                                std::to_string(static_cast<std::int32_t>(value)));
}

}  // namespace sg
