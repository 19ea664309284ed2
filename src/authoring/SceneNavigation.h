// Moving between the six scenes from the menus' controls, and the process-wide sound service the
// scenes share.
#pragma once

#include "authoring/SceneContext.h"
#include "core/Notification.h"
#include "services/SceneType.h"

namespace sg::platform {
class World;
}

namespace sg {
class Audio;
}

namespace sg::authoring {

/// Raised as soon as a scene change is asked for, before the new scene exists (the music
/// follows it).
Notification<SceneType>& SceneChangedOnType();

/// Loads the scene at the scene type's position at the end of the frame and tells the
/// listeners of SceneChangedOnType at once.
void ChangeScene(platform::World& world, SceneType scene);

/// The sound service, made (kept alive) the first time a scene is built: its clips are the
/// project's recipes (Click, Purchase, MenuLoop, ShopMusic, ForestMusic, SwampMusic,
/// DefeatMusic), its volumes the preference store's, its music follows SceneChangedOnType.
Audio& EnsureAudio(platform::World& world, const SceneContext& context);

}  // namespace sg::authoring
