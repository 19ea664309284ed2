// Where the player is in the flow of the game: playing, paused, or in the launch or menu scenes.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace sg {

enum class GamePlayStatus : std::int32_t {
    Pause = 0,
    Play = 1,
    WelcomeWindow = 2,
    StartMenu = 3,
};

/// The value's name, as shown in logs.
inline std::string_view ToString(GamePlayStatus value) {
    switch (value) {
        case GamePlayStatus::Pause:
            return "Pause";
        case GamePlayStatus::Play:
            return "Play";
        case GamePlayStatus::WelcomeWindow:
            return "WelcomeWindow";
        case GamePlayStatus::StartMenu:
            return "StartMenu";
    }
    throw std::invalid_argument("unknown GamePlayStatus value " +
                                std::to_string(static_cast<std::int32_t>(value)));
}

}  // namespace sg
