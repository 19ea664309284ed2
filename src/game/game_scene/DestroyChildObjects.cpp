// Emptying containers.
#include "game_scene/DestroyChildObjects.h"

#include <vector>

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"

namespace sg {

// Copies the list of direct children before destroying them, so the loop does not depend on a list
// that destruction may change.
void DestroyChildObjects::DestroyAll(platform::SceneObject* holder) {
    if (!holder) return;
    const std::vector<platform::SceneObject*> children = holder->GetTransform().Children();
    for (platform::SceneObject* child : children) holder->GetWorld().Destroy(child);
}

}  // namespace sg
