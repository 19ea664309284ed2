// The six scenes of the game, in scene-list order.
#include "authoring/SceneList.h"

#include "authoring/GameScene.h"
#include "authoring/LaunchScene.h"
#include "authoring/MainMenuScene.h"
#include "authoring/RunScene.h"
#include "authoring/SceneNavigation.h"
#include "authoring/ShopScene.h"

namespace sg::authoring {

std::vector<platform::SceneDefinition> MakeSceneList(const SceneContext& context) {
    std::function<void(platform::World&)> game;
    if (context.services)
        game = [context](platform::World& world) {
            EnsureGameState(world, context);
            EnsureAudio(world, context);
            AnnounceSceneChange(SceneType::Game);
            BuildGameScene(world, context);
        };
    return {
        {"Launch",
         [context](platform::World& world) {
             // The game state comes first: its creation clears the event bus.
             EnsureGameState(world, context);
             AnnounceSceneChange(SceneType::Launch);
             BuildLaunchScene(world, context);
         }},
        {"MainMenu",
         [context](platform::World& world) {
             EnsureGameState(world, context);
             AnnounceSceneChange(SceneType::MainMenu);
             BuildMainMenuScene(world, context);
         }},
        {"Game", std::move(game)},
        {"Shop",
         [context](platform::World& world) {
             EnsureGameState(world, context);
             AnnounceSceneChange(SceneType::Shop);
             BuildShopScene(world, context);
         }},
        {"Inventory",
         [context](platform::World& world) {
             EnsureGameState(world, context);
             AnnounceSceneChange(SceneType::Inventory);
             BuildInventoryScene(world, context);
         }},
        {"SkillTree",
         [context](platform::World& world) {
             EnsureGameState(world, context);
             AnnounceSceneChange(SceneType::SkillTree);
             BuildSkillTreeScene(world, context);
         }},
    };
}

}  // namespace sg::authoring
