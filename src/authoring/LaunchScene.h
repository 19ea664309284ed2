// The launch scene (scene-list position 0): the first screen of the game.
#pragma once

#include "authoring/SceneContext.h"
#include "platform/engine/World.h"

namespace sg::authoring {

/// Seconds the launch scene's loading bar takes to fill.
inline constexpr float LAUNCH_SCENE_LOAD_DURATION = 3.0f;

/// Builds the launch screen into `world`: the forest background, the game's logo, the loading
/// bar (LoadingScreen), the version label, a hint line, the process-wide overlay canvas, the
/// games-service sign-in object with its help window, the failure window with its Retry button,
/// and the LaunchSceneService (with a Bootstrapper) that runs the flow over the save service and
/// the games service of `context.services` (either may be missing: without a save service the
/// failure window says so; without a games service nobody is signed in). The bar leads to the
/// main menu, or straight to the game scene while the scene list has no main menu. Pictures come
/// from the render system's sprite library
/// ("backgrounds/launch", "ui/logo", "ui/loading_bar_frame", "ui/loading_bar_fill"); one that
/// cannot be loaded is reported by the library and replaced by plain shapes and text, so the
/// screen stays usable.
void BuildLaunchScene(platform::World& world, const SceneContext& context);

}  // namespace sg::authoring
