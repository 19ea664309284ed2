// What the game scene's buttons do.
#include "game_scene/GameSceneButtons.h"

#include "game_scene/GameState.h"
#include "platform/engine/World.h"
#include "services/Scenes.h"

namespace sg {

namespace {

void ChangeTo(platform::World& world, SceneType scene) {
    // Leaving a paused run: the next scene runs at full speed.
    world.SetTimeScale(1);
    if (Scenes* scenes = Scenes::Instance())
        scenes->ChangeScene(scene);
    else
        world.LoadScene(static_cast<int>(scene));
}

}  // namespace

void GameSceneButtons::RestartButton() {
    ChangeTo(GetWorld(), SceneType::Game);
}

void GameSceneButtons::PauseButton() {
    if (GameState* state = GameState::Instance()) state->GamePause();
}

void GameSceneButtons::UnpauseButton() {
    if (GameState* state = GameState::Instance()) state->GameUnpause();
}

void GameSceneButtons::BackToMenuButton() {
    ChangeTo(GetWorld(), SceneType::MainMenu);
}

}  // namespace sg
