// The six scenes of the game, in scene-list order.
#include "authoring/SceneList.h"

#include "authoring/GameScene.h"
#include "authoring/LaunchScene.h"

namespace sg::authoring {

std::vector<platform::SceneDefinition> MakeSceneList(const SceneContext& context) {
    std::function<void(platform::World&)> game;
    if (context.services)
        game = [context](platform::World& world) { BuildGameScene(world, context); };
    return {
        {"Launch", [context](platform::World& world) { BuildLaunchScene(world, context); }},
        {"MainMenu", {}},
        {"Game", std::move(game)},
        {"Shop", {}},
        {"Inventory", {}},
        {"SkillTree", {}},
    };
}

}  // namespace sg::authoring
