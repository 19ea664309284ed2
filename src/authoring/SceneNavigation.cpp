// Moving between scenes.
#include "authoring/SceneNavigation.h"

#include "platform/engine/World.h"
#include "services/Scenes.h"

namespace sg::authoring {

// Without a navigator the enum value itself is the scene's index, so SceneType must keep the order
// of MakeSceneList.
void ChangeScene(platform::World& world, SceneType scene) {
    if (Scenes* scenes = Scenes::Instance())
        scenes->ChangeScene(scene);
    else
        world.LoadScene(static_cast<int>(scene));
}

}  // namespace sg::authoring
