// What a mob does when it dies or hits the hero (the type of its death and attack actions).
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace sg {

/// On death every type from Explosion to GetPoisonDamage has an effect (see
/// MobCombat::GetActionAfterDead); on attack only GetPoisonDamage does.
enum class ActionType : std::int32_t {
    None = 0,
    Explosion = 1,
    GetDamage = 2,
    GetHeal = 3,
    Invoke = 4,
    PoisonPurifier = 5,
    PoisonMobExplosion = 6,
    GetPoisonDamage = 7,
};

inline std::string_view ToString(ActionType value) {
    switch (value) {
        case ActionType::None:
            return "None";
        case ActionType::Explosion:
            return "Explosion";
        case ActionType::GetDamage:
            return "GetDamage";
        case ActionType::GetHeal:
            return "GetHeal";
        case ActionType::Invoke:
            return "Invoke";
        case ActionType::PoisonPurifier:
            return "PoisonPurifier";
        case ActionType::PoisonMobExplosion:
            return "PoisonMobExplosion";
        case ActionType::GetPoisonDamage:
            return "GetPoisonDamage";
    }
    throw std::invalid_argument("unknown ActionType value " +
                                std::to_string(static_cast<std::int32_t>(value)));
}

inline std::optional<ActionType> ActionTypeFromName(std::string_view name) {
    for (std::int32_t i = 0; i <= static_cast<std::int32_t>(ActionType::GetPoisonDamage); ++i)
        if (ToString(static_cast<ActionType>(i)) == name) return static_cast<ActionType>(i);
    return std::nullopt;
}

}  // namespace sg
