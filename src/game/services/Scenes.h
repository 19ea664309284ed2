// The process-wide scene navigator every menu button, the save service and the launch flow use.
#pragma once

#include <cstdint>

#include "core/Notification.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "services/SceneType.h"

namespace sg {

/// One live instance (the first created; a later one destroys its own object), kept alive
/// across scene loads. Created while a scene other than the launch scene is active, it changes
/// to the launch scene at once, so the game always starts there. The program makes it before
/// its first scene, which is why the developer's start straight into a run (--scene game) stays
/// there.
///
/// ChangeScene stores the scene type, requests the load of the scene at that list position and
/// raises SceneChangedOnType right after the request, before the new scene's objects exist. The
/// game state and the sound service listen to it.
class Scenes : public platform::Component {
public:
    static constexpr std::int32_t LAUNCH_SCENE_INDEX = 0;
    static constexpr std::int32_t MAIN_MENU_SCENE_INDEX = 1;
    static constexpr std::int32_t GAME_SCENE_INDEX = 2;

    /// The live instance, or nullptr.
    static Scenes* Instance() { return s_instance.Get(); }

    void ChangeScene(SceneType sceneTypes);
    [[nodiscard]] SceneType GetCurrentSceneType() const { return _sceneType; }

    Notification<SceneType> SceneChangedOnType;

protected:
    void Awake() override;

private:
    static inline platform::Ref<Scenes> s_instance;
    SceneType _sceneType = SceneType::Launch;
};

}  // namespace sg
