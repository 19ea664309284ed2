// Moving between the six scenes from the menus' controls.
#pragma once

#include "services/SceneType.h"

namespace sg::platform {
class World;
}

namespace sg::authoring {

/// Through the scene navigator (Scenes), which tells the game state and the sound service; a
/// world without one (tools, tests) loads the scene directly.
void ChangeScene(platform::World& world, SceneType scene);

}  // namespace sg::authoring
