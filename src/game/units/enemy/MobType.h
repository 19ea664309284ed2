// The mob kinds. Declared at namespace level so content code can name them without the mob's
// unit state; EnemyState::MobType is the same type.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace sg {

enum class MobType : std::int32_t {
    YellowButterfly = 0,
    GreenButterfly = 1,
    Centipedes = 2,
    GreenMosquito = 3,
    Snail = 4,
    GraySpider = 5,
    SwampMonster = 6,
    FireFly = 7,
    Wisp = 8,
    GreenSpider = 9,
    ForestBoss = 10,
};

inline constexpr std::int32_t MOB_TYPE_COUNT = 11;

/// The value's name: the key of the kind in kill statistics and in content files.
inline std::string_view ToString(MobType value) {
    switch (value) {
        case MobType::YellowButterfly:
            return "YellowButterfly";
        case MobType::GreenButterfly:
            return "GreenButterfly";
        case MobType::Centipedes:
            return "Centipedes";
        case MobType::GreenMosquito:
            return "GreenMosquito";
        case MobType::Snail:
            return "Snail";
        case MobType::GraySpider:
            return "GraySpider";
        case MobType::SwampMonster:
            return "SwampMonster";
        case MobType::FireFly:
            return "FireFly";
        case MobType::Wisp:
            return "Wisp";
        case MobType::GreenSpider:
            return "GreenSpider";
        case MobType::ForestBoss:
            return "ForestBoss";
    }
    throw std::invalid_argument("unknown MobType value " +
                                std::to_string(static_cast<std::int32_t>(value)));
}

/// The kind with this name, or nothing.
inline std::optional<MobType> MobTypeFromName(std::string_view name) {
    for (std::int32_t i = 0; i < MOB_TYPE_COUNT; ++i)
        if (ToString(static_cast<MobType>(i)) == name) return static_cast<MobType>(i);
    return std::nullopt;
}

}  // namespace sg
