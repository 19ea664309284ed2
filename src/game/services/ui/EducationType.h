// The tutorial's steps and the preference-store keys that remember which are done.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace sg {

// Ties each tutorial step to the name used in logs and to the preference key that holds its
// progress. ToString and EducationKey are plain switches over the enum, and a value outside 0 to 8
// falls through to a throw. A new step therefore needs an enumerator, a key constant, an entry in
// the list and a case in both switches.
enum class EducationType : std::int32_t {
    MainMenuEducation_General = 0,
    Shop_General = 1,
    Shop_Heroes = 2,
    Shop_Items = 3,
    Shop_Resources = 4,
    SkillTree_General = 5,
    Inventory_General = 6,
    GamePlay_General = 7,
    GamePlay_Fight = 8,
};

// These strings are what sits in the player's preferences. Renaming a constant changes nothing for
// the player, but changing its text makes a finished step read as missing, which counts as not
// done, so it would be shown again.
inline constexpr std::string_view MAIN_MENU_EDUCATION_GENERAL_PREFS =
    "EDUCATION.MAIN_MENU_EDUCATION_GENERAL";
inline constexpr std::string_view SHOP_EDUCATION_GENERAL_PREFS = "EDUCATION.SHOP_GENERAL";
inline constexpr std::string_view SHOP_EDUCATION_HEROES_PREFS = "EDUCATION.SHOP_HEROES";
inline constexpr std::string_view SHOP_EDUCATION_ITEMS_PREFS = "EDUCATION.SHOP_ITEMS";
inline constexpr std::string_view SHOP_EDUCATION_RESOURCES_PREFS = "EDUCATION.SHOP_RESOURCES";
inline constexpr std::string_view SKILL_TREE_EDUCATION_GENERAL_PREFS =
    "EDUCATION.SKILL_TREE_GENERAL";
inline constexpr std::string_view INVENTORY_EDUCATION_GENERAL_PREFS = "EDUCATION.INVENTORY_GENERAL";
inline constexpr std::string_view GAME_PLAY_EDUCATION_GENERAL_PREFS = "EDUCATION.GAME_PLAY_GENERAL";
inline constexpr std::string_view GAME_PLAY_EDUCATION_FIGHT_PREFS = "EDUCATION.GAME_PLAY_FIGHT";
/// The tutorial's master switch: it runs while this holds 0 or less. Nothing in the game sets it.
inline constexpr std::string_view EDUCATION_ACTIVED_PREFS = "EDUCATION.ACTIVED";

// Listed in the order of the enum values. The array takes its size from this list, so a step left
// out here still compiles and is simply skipped by code that loops over it.
inline constexpr EducationType ALL_EDUCATION_TYPES[] = {
    EducationType::MainMenuEducation_General,
    EducationType::Shop_General,
    EducationType::Shop_Heroes,
    EducationType::Shop_Items,
    EducationType::Shop_Resources,
    EducationType::SkillTree_General,
    EducationType::Inventory_General,
    EducationType::GamePlay_General,
    EducationType::GamePlay_Fight,
};

// The returned view points at a string literal, so it stays valid for the whole run and the caller
// may keep it.
inline std::string_view ToString(EducationType type) {
    switch (type) {
        case EducationType::MainMenuEducation_General:
            return "MainMenuEducation_General";
        case EducationType::Shop_General:
            return "Shop_General";
        case EducationType::Shop_Heroes:
            return "Shop_Heroes";
        case EducationType::Shop_Items:
            return "Shop_Items";
        case EducationType::Shop_Resources:
            return "Shop_Resources";
        case EducationType::SkillTree_General:
            return "SkillTree_General";
        case EducationType::Inventory_General:
            return "Inventory_General";
        case EducationType::GamePlay_General:
            return "GamePlay_General";
        case EducationType::GamePlay_Fight:
            return "GamePlay_Fight";
    }
    // Reached only by a number cast to the enum without a matching case: 9 throws "unknown
    // EducationType value 9". With no default label, compilers that check switches can warn about
    // a missing enumerator.
    throw std::invalid_argument("unknown EducationType value " +
                                std::to_string(static_cast<std::int32_t>(type)));
}

/// The preference-store key that records that `type` is done.
inline std::string_view EducationKey(EducationType type) {
    // The keys do not follow the enumerator spelling, so they cannot be built from ToString:
    // Shop_Items is stored under "EDUCATION.SHOP_ITEMS".
    switch (type) {
        case EducationType::MainMenuEducation_General:
            return MAIN_MENU_EDUCATION_GENERAL_PREFS;
        case EducationType::Shop_General:
            return SHOP_EDUCATION_GENERAL_PREFS;
        case EducationType::Shop_Heroes:
            return SHOP_EDUCATION_HEROES_PREFS;
        case EducationType::Shop_Items:
            return SHOP_EDUCATION_ITEMS_PREFS;
        case EducationType::Shop_Resources:
            return SHOP_EDUCATION_RESOURCES_PREFS;
        case EducationType::SkillTree_General:
            return SKILL_TREE_EDUCATION_GENERAL_PREFS;
        case EducationType::Inventory_General:
            return INVENTORY_EDUCATION_GENERAL_PREFS;
        case EducationType::GamePlay_General:
            return GAME_PLAY_EDUCATION_GENERAL_PREFS;
        case EducationType::GamePlay_Fight:
            return GAME_PLAY_EDUCATION_FIGHT_PREFS;
    }
    // Throwing keeps an unknown value from reading or marking the progress of some other step.
    throw std::invalid_argument("unknown EducationType value " +
                                std::to_string(static_cast<std::int32_t>(type)));
}

}  // namespace sg
