// The composition-bound scene navigator: remembers the current scene and announces changes on
// the event bus.
#pragma once

#include "platform/engine/Component.h"
#include "services/IScenesService.h"

namespace sg {

/// Bound project-wide behind IScenesService. It keeps its own idea of the current scene,
/// separate from Scenes: a change made through one is not seen by the other.
///
/// ChangeScene logs "CurrentSceneType changed on <name>" (ATTENTION), raises SceneOnChangedEvent
/// and requests the load. GetCurrentSceneType fills an empty current scene from the world's
/// active scene first (with the same log line).
class ScenesService : public platform::Component, public IScenesService {
public:
    [[nodiscard]] std::optional<SceneType> CurrentSceneType() const override {
        return _currentScene;
    }
    SceneType GetCurrentSceneType() override;
    void ChangeScene(SceneType sceneType) override;
    [[nodiscard]] std::int32_t GetCurrentSceneIndex() const override;

private:
    void SetCurrentSceneType(SceneType sceneType);

    std::optional<SceneType> _currentScene;
};

}  // namespace sg
