// What a simple influence effect changes on the unit it is put on.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace sg {

// Names the kinds of change an effect can make and converts them to and from text. ToString and
// ParseSimpleInfluenceEffectType spell the same ten names, so a value written out by one is read
// back unchanged by the other, and a new value needs a line in both. They fail differently: a
// number outside the enum throws, while an unknown name comes back empty.
enum class SimpleInfluenceEffectType : std::int32_t {
    None = 0,
    MaxHealthChange = 1,
    AbilityDurationChangeBySecond = 2,
    DamageChange = 3,
    DamageAbsorptionChange = 4,
    EnemyMovementChange = 5,
    TakeDamage = 6,
    Explosion = 7,
    AbilityCooldownChangeByPercent = 8,
    AttackCooldownChange = 9,
};

/// The value's name, as content files and log lines use it.
inline std::string_view ToString(SimpleInfluenceEffectType value) {
    // There is no default case, so a compiler that checks enum switches can warn when a new value
    // has no name here.
    switch (value) {
        case SimpleInfluenceEffectType::None:
            return "None";
        case SimpleInfluenceEffectType::MaxHealthChange:
            return "MaxHealthChange";
        case SimpleInfluenceEffectType::AbilityDurationChangeBySecond:
            return "AbilityDurationChangeBySecond";
        case SimpleInfluenceEffectType::DamageChange:
            return "DamageChange";
        case SimpleInfluenceEffectType::DamageAbsorptionChange:
            return "DamageAbsorptionChange";
        case SimpleInfluenceEffectType::EnemyMovementChange:
            return "EnemyMovementChange";
        case SimpleInfluenceEffectType::TakeDamage:
            return "TakeDamage";
        case SimpleInfluenceEffectType::Explosion:
            return "Explosion";
        case SimpleInfluenceEffectType::AbilityCooldownChangeByPercent:
            return "AbilityCooldownChangeByPercent";
        case SimpleInfluenceEffectType::AttackCooldownChange:
            return "AttackCooldownChange";
    }
    // Reached only by a number cast into the enum with no enumerator behind it: 10, for example,
    // throws with "10" at the end of the message.
    throw std::invalid_argument("unknown SimpleInfluenceEffectType value " +
                                std::to_string(static_cast<std::int32_t>(value)));
}

/// The value of a name, or nothing for a name that is not one.
inline std::optional<SimpleInfluenceEffectType> ParseSimpleInfluenceEffectType(
    std::string_view name) {
    // Matching is exact, including case, so "none" is not found. "None" gives a real value, which
    // differs from the empty result.
    if (name == "None") return SimpleInfluenceEffectType::None;
    if (name == "MaxHealthChange") return SimpleInfluenceEffectType::MaxHealthChange;
    if (name == "AbilityDurationChangeBySecond")
        return SimpleInfluenceEffectType::AbilityDurationChangeBySecond;
    if (name == "DamageChange") return SimpleInfluenceEffectType::DamageChange;
    if (name == "DamageAbsorptionChange") return SimpleInfluenceEffectType::DamageAbsorptionChange;
    if (name == "EnemyMovementChange") return SimpleInfluenceEffectType::EnemyMovementChange;
    if (name == "TakeDamage") return SimpleInfluenceEffectType::TakeDamage;
    if (name == "Explosion") return SimpleInfluenceEffectType::Explosion;
    if (name == "AbilityCooldownChangeByPercent")
        return SimpleInfluenceEffectType::AbilityCooldownChangeByPercent;
    if (name == "AttackCooldownChange") return SimpleInfluenceEffectType::AttackCooldownChange;
    // An empty or misspelt name ends here, so the caller must test the result before using it.
    return std::nullopt;
}

}  // namespace sg
