// The run of the game scene: mobs and their spawners, the locations with day, night and weather,
// the tombstone, the HUD and effects, the pause and lose windows and the music, put around the
// hero that the game scene builds.
#pragma once

#include "authoring/SceneContext.h"
#include "services/SceneType.h"

namespace sg::platform {
class SceneObject;
class World;
namespace di {
class Container;
}
}  // namespace sg::platform

namespace sg {
class GameState;
}

namespace sg::authoring {

/// The process-wide game state, made (kept alive across scenes) the first time a scene is built.
/// It must exist before anything of the scene registers on the event bus, since its creation
/// clears the bus. Its hooks reach the current game scene's windows and the world's music
/// group; losing the application's focus pauses a run (Platform forwards it).
GameState& EnsureGameState(platform::World& world, const SceneContext& context);

/// What a scene change announces to the game state (its status and time scale follow); called
/// by the scene list as each scene is built.
void AnnounceSceneChange(SceneType scene);

/// Adds the run to a game scene whose hero `container` already made (IHero bound) under `root`:
///   MobContent        parent of every living mob
///   SpawnPoints       the six groups of content/paths/SpawnPoints.json
///   EnemySpawner      the scene's IEnemySpawner; BossSpawner; LocationService (forest first)
///   sky, sun and moon, light, weather, location background, tombstone
///   Music             ForestMusic (SwampMusic) while playing, DefeatMusic once the stone lands
///   HUD               score bar, pause button (also Escape), floating texts, visual and screen
///                     effects, level-up and new-location notices
///   PauseWindow, LoseWindow (score, best score, "play again" reloading the game scene)
/// Mob kinds and locations come from <content>/mobs and <content>/locations; the scene's
/// container offers them as IEnemyContent. Missing content is logged and leaves the hero alone
/// in the glade, never a crash.
void BuildRun(platform::World& world, const SceneContext& context, platform::SceneObject& root,
              platform::di::Container& container);

}  // namespace sg::authoring
