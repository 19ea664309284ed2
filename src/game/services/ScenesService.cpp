// The composition-bound scene navigator.
#include "services/ScenesService.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/DebugService.h"
#include "core/GlobalEventService.h"
#include "core/GlobalEvents.h"
#include "platform/engine/World.h"

namespace sg {

// Keeps an optional current scene that is set by a change or, on the first query, from the world's
// active scene. Both paths go through SetCurrentSceneType, so each stores and logs.
void ScenesService::SetCurrentSceneType(SceneType sceneType) {
    _currentScene = sceneType;
    DebugService::LogMessage(fmt::format("CurrentSceneType changed on {}", ToString(sceneType)),
                             LogMessageType::ATTENTION);
}

SceneType ScenesService::GetCurrentSceneType() {
    // Before any scene is loaded the game is where it always starts.
    if (!_currentScene)
        SetCurrentSceneType(static_cast<SceneType>(std::max(GetWorld().CurrentScene(), 0)));
    // The value is set by now: an active index of -1 is raised to 0 and gives Launch.
    return *_currentScene;
}

void ScenesService::ChangeScene(SceneType sceneType) {
    SetCurrentSceneType(sceneType);
    auto& changed = GlobalEvents::SceneOnChangedEvent;
    changed.SceneType = sceneType;
    GlobalEventService::Broadcast(changed);
    // The load is requested after the broadcast, when the new scene is already stored.
    GetWorld().LoadScene(static_cast<int>(sceneType));
}

// Unlike GetCurrentSceneType, this fills and logs nothing, and a negative index from the world
// comes back unclamped.
std::int32_t ScenesService::GetCurrentSceneIndex() const {
    return _currentScene ? static_cast<std::int32_t>(*_currentScene) : GetWorld().CurrentScene();
}

}  // namespace sg
