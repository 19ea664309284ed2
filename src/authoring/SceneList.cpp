// The six scenes of the game, in scene-list order.
#include "authoring/SceneList.h"

#include "authoring/LaunchScene.h"

namespace sg::authoring {

std::vector<platform::SceneDefinition> MakeSceneList(const SceneContext& context) {
    return {
        {"Launch", [context](platform::World& world) { BuildLaunchScene(world, context); }},
        {"MainMenu", {}},
        {"Game", {}},
        {"Shop", {}},
        {"Inventory", {}},
        {"SkillTree", {}},
    };
}

}  // namespace sg::authoring
