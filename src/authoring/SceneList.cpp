// The six scenes of the game, in scene-list order.
#include "authoring/SceneList.h"

#include "authoring/GameScene.h"
#include "authoring/LaunchScene.h"
#include "authoring/MainMenuScene.h"
#include "authoring/ShopScene.h"

namespace sg::authoring {

// Each build function keeps its own copy of the context, since it runs later, when the caller's
// may be gone. The order of the entries matters: ChangeScene can load a scene by its number in
// this list.
std::vector<platform::SceneDefinition> MakeSceneList(const SceneContext& context) {
    // Stays empty without services, yet its entry is kept, so Shop remains number 3.
    std::function<void(platform::World&)> game;
    if (context.services)
        game = [context](platform::World& world) { BuildGameScene(world, context); };
    return {
        {"Launch", [context](platform::World& world) { BuildLaunchScene(world, context); }},
        {"MainMenu", [context](platform::World& world) { BuildMainMenuScene(world, context); }},
        {"Game", std::move(game)},
        {"Shop", [context](platform::World& world) { BuildShopScene(world, context); }},
        {"Inventory", [context](platform::World& world) { BuildInventoryScene(world, context); }},
        {"SkillTree", [context](platform::World& world) { BuildSkillTreeScene(world, context); }},
    };
}

}  // namespace sg::authoring
