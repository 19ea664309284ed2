// The six scenes of the game, in scene-list order (launch, main menu, game, shop, inventory,
// skill tree).
#pragma once

#include <vector>

#include "platform/engine/World.h"

namespace sg::authoring {
std::vector<platform::SceneDefinition> MakeSceneList();
}  // namespace sg::authoring
