// The process-wide scene navigator.
#include "services/Scenes.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"

namespace sg {

// Keeps a single navigator alive and makes scene changes through it. ChangeScene stores the type
// before it raises the notification, so a listener that asks for the current type already gets the
// new one.
void Scenes::Awake() {
    if (s_instance && s_instance.Get() != this) {
        GetWorld().Destroy(&Object());
        return;
    }
    s_instance = this;
    GetWorld().KeepAlive(Object());
    const int active = GetWorld().CurrentScene();
    // A negative index triggers no change; index 2, for instance, leads back to Launch.
    if (active >= 0 && active != LAUNCH_SCENE_INDEX) ChangeScene(SceneType::Launch);
}

void Scenes::ChangeScene(SceneType sceneTypes) {
    _sceneType = sceneTypes;
    GetWorld().LoadScene(static_cast<int>(sceneTypes));
    SceneChangedOnType.Raise(sceneTypes);
}

}  // namespace sg
