// The game's scenes; a value is the scene's position in the engine's scene list.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace sg {

enum class SceneType : std::int32_t {
    Launch = 0,
    MainMenu = 1,
    Game = 2,
    Shop = 3,
    Inventory = 4,
    SkillTree = 5,
};

/// The value's name, as stored in saved data and shown in logs.
inline std::string_view ToString(SceneType value) {
    switch (value) {
        case SceneType::Launch:
            return "Launch";
        case SceneType::MainMenu:
            return "MainMenu";
        case SceneType::Game:
            return "Game";
        case SceneType::Shop:
            return "Shop";
        case SceneType::Inventory:
            return "Inventory";
        case SceneType::SkillTree:
            return "SkillTree";
    }
    throw std::invalid_argument("unknown SceneType value " +
                                std::to_string(static_cast<std::int32_t>(value)));
}

}  // namespace sg
