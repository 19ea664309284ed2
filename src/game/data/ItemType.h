// The consumable item kinds. A value's name is the key of the item's save record.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace sg {

// Numbers the item kinds and converts them to and from their names. ToString holds the one table
// of names; ItemTypeFromName searches it by calling ToString on each number from 0 up to
// ITEM_TYPE_COUNT - 1. The values must therefore stay contiguous from 0.
enum class ItemType : std::int32_t {
    GreaterHealingPotion = 0,
    LesserHealingPotion = 1,
    GreaterSlowingPotion = 2,
    LesserSlowingPotion = 3,
    EnergyPotion = 4,
    Bomb = 5,
    AbilityCooldownPotion = 6,
    PotionOfSpeed = 7,
};

// One more than the last value (7 + 1 = 8). Too small, and the last names are no longer found; too
// large, and an unmatched search reaches a number for which ToString throws.
inline constexpr std::int32_t ITEM_TYPE_COUNT = 8;

inline std::string_view ToString(ItemType value) {
    switch (value) {
        case ItemType::GreaterHealingPotion:
            return "GreaterHealingPotion";
        case ItemType::LesserHealingPotion:
            return "LesserHealingPotion";
        case ItemType::GreaterSlowingPotion:
            return "GreaterSlowingPotion";
        case ItemType::LesserSlowingPotion:
            return "LesserSlowingPotion";
        case ItemType::EnergyPotion:
            return "EnergyPotion";
        case ItemType::Bomb:
            return "Bomb";
        case ItemType::AbilityCooldownPotion:
            return "AbilityCooldownPotion";
        case ItemType::PotionOfSpeed:
            return "PotionOfSpeed";
    }
    throw std::invalid_argument("unknown ItemType value " +
                                std::to_string(static_cast<std::int32_t>(value)));
}

/// The kind with this name, or nothing.
inline std::optional<ItemType> ItemTypeFromName(std::string_view name) {
    // The match is exact and case-sensitive: "Bomb" is found at i = 5, "bomb" gives nothing.
    for (std::int32_t i = 0; i < ITEM_TYPE_COUNT; ++i)
        if (ToString(static_cast<ItemType>(i)) == name) return static_cast<ItemType>(i);
    return std::nullopt;
}

}  // namespace sg
