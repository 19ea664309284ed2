// The abilities in the game scene: the ability and effect templates, the bridge that lets mob
// actions put effects on units, the hero's own ability, and the ability controls on screen.
#pragma once

namespace sg::platform {
class SceneObject;
class World;
namespace di {
class Container;
}
}  // namespace sg::platform

namespace sg::authoring {

/// Called while the game scene is built, after the hero exists and before the scene's controls
/// are injected and switched on (`canvas` is the game canvas under them):
///   - "AbilityEffects": the scene's MobActionEffects, reading the project's template catalogue,
///     which holds the ability and effect templates since start-up (AbilityTemplates.h,
///     ProjectServices.h);
///   - hands the scene's gold storage to new effect copies, when there is one;
///   - gives the hero's combat the ability its content names (abilityTemplate), so the hero
///     spawner's load adds it as the Main ability;
///   - "AbilityTintCanvas" beside the canvas (drawn under it): the screen tint that fades in
///     the active ability's colour while it runs;
///   - on the canvas: "AbilityButtons" on the right edge (the main slot, and under it the
///     talent's slot), "AbilityTimeRemaining" (a bar over the hero that empties while an
///     ability is active) and "ActiveEffects" (the icons of the effects on the hero, under the
///     hearts).
/// The ability keys (Space, R) already reach hero combat through the keyboard input.
void BuildAbilityControls(platform::World& world, platform::di::Container& container,
                          platform::SceneObject& canvas);

}  // namespace sg::authoring
