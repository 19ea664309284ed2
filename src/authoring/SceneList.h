// The six scenes of the game, in scene-list order (launch, main menu, game, shop, inventory,
// skill tree). A scene whose build code is empty is not made yet; the launch flow does not go
// there. The game scene is only offered with the project services
// in the context.
#pragma once

#include <vector>

#include "authoring/SceneContext.h"
#include "platform/engine/World.h"

namespace sg::authoring {
std::vector<platform::SceneDefinition> MakeSceneList(const SceneContext& context = {});
}  // namespace sg::authoring
