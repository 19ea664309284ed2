// The game scene (scene-list position 2): the forest, the hero, its hearts and its controls.
#pragma once

#include "authoring/SceneContext.h"
#include "platform/engine/Math.h"
#include "platform/engine/World.h"

namespace sg::authoring {

/// Where the hero's feet are, in world units (the screen is 19.2 x 10.8 units centred on 0): in
/// the middle, a little low, so the hero's body is the centre of the four attack quadrants.
/// The ground picture is placed with its pivot here.
inline constexpr platform::Vec2 HERO_SPAWN_POINT = {0.f, -1.0f};

/// Builds the game scene into `world` with the project services of `context` (its container
/// must be set):
///   MainCamera, Backdrop (backgrounds/forest_day), Ground (backgrounds/forest_ground)
///   HeroSpawnPoint  the hero installer creates the current hero here (a new player: Ashmo)
///   KeyboardInput   the attack and ability keys (input.json in the data directory)
///   HeroSpawner     loads the hero on its first frame and starts the attack training
///   GameCanvas      HealthBar (top left, one heart per health point, drawn smaller when more
///                   than fit in 720 px) and the four invisible attack zones, one per screen
///                   quadrant, with the first-run training arrows
/// The scene's own container (child of the project container) lives on the root object and
/// goes with the scene. Every picture is a file of content/sprites made by scripts/art; one the
/// library cannot find shows as its loud missing-art marker.
void BuildGameScene(platform::World& world, const SceneContext& context);

}  // namespace sg::authoring
