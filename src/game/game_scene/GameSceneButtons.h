// What the game scene's buttons do: restart the run, pause, resume, back to the main menu.
#pragma once

#include "platform/engine/Component.h"

namespace sg {

/// Bound to the pause button, the pause window's resume, restart and main-menu buttons and the
/// lose window's play-again and main-menu buttons. Scene changes go through Scenes.
class GameSceneButtons : public platform::Component {
public:
    void RestartButton();
    void PauseButton();
    void UnpauseButton();
    void BackToMenuButton();
};

}  // namespace sg
