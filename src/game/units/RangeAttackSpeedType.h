// Projectile speeds of ranged attacks: a value's number is its speed in world units per second.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace sg {

/// There is no value 0: a record that never chose a speed says Arrow.
enum class RangeAttackSpeedType : std::int32_t {
    Arrow = 5,
    Lazer = 7,
    Shotgun = 8,
    Rocket = 10,
    Pistol = 12,
    Rifle = 15,
};

/// The value's name, as written in content files and logs.
inline std::string_view ToString(RangeAttackSpeedType value) {
    switch (value) {
        case RangeAttackSpeedType::Arrow:
            return "Arrow";
        case RangeAttackSpeedType::Lazer:
            return "Lazer";
        case RangeAttackSpeedType::Shotgun:
            return "Shotgun";
        case RangeAttackSpeedType::Rocket:
            return "Rocket";
        case RangeAttackSpeedType::Pistol:
            return "Pistol";
        case RangeAttackSpeedType::Rifle:
            return "Rifle";
    }
    throw std::invalid_argument("unknown RangeAttackSpeedType value " +
                                std::to_string(static_cast<std::int32_t>(value)));
}

/// Projectile speed in world units per second of game time.
constexpr float ProjectileSpeed(RangeAttackSpeedType value) {
    return static_cast<float>(value);
}

}  // namespace sg
