// The hero object templates, one per playable hero ("heroes/<Name>"), and the templates of
// their swings and projectiles ("attacks/<Name>"), as the hero content names them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/ObjectTemplateCatalog.h"
#include "platform/engine/Math.h"
#include "units/PlayerType.h"
#include "units/hero/HeroAudio.h"

namespace sg::platform {
class AnimatorController;
}

namespace sg::authoring {

/// What every hero template shares: the animation controller (content/animations/hero.json)
/// and the look-up that turns the content's sound names into clips.
struct HeroTemplateSettings {
    std::shared_ptr<const platform::AnimatorController> animatorController;
    HeroAudio::ClipLookup clips;
};

/// The hero's object, with its origin at the hero's feet:
///   Hero, HeroState, HeroCombat, HeroAnimation, PlayerMover, HeroAudio, PlayerInput on the root
///   GroundSpot  the shadow under the hero (heroes/ground_spot)
///   Body        the picture, the Animator and the PlayerAnimationHandler that places the
///               pictures of heroes/<Name>/ (a hero without its own pictures yet wears Ashmo's)
///   BodyCollider  the body's trigger; a tap on it makes the hero speak
///   Voice, FX, BackgroundFX, AbilityAudio  the hero's sound sources, all routed to the
///               HeroesFX mixer group; BackgroundFX loops and holds while the game is paused
///   Triggers    PlayerCombatTriggers and the four HeroAttackHandlers, each with an AttackPlace
///               turned towards its diagonal (swings and shots start there) and an
///               AttackEffectPlace
platform::ObjectTemplate MakeHeroTemplate(PlayerType playerType,
                                          const HeroTemplateSettings& settings);

/// Swing templates: a short-lived trigger circle (HeroMeleeAttackColliderHandler) with the
/// weapon's trail picture. Projectile templates: a small trigger circle
/// (HeroRangeAttackColliderHandler) with the shot's picture, flying along its right axis.
std::vector<std::string> MeleeAttackTemplateNames();
std::vector<std::string> RangeAttackTemplateNames();
platform::ObjectTemplate MakeMeleeAttackTemplate(const std::string& name);
platform::ObjectTemplate MakeRangeAttackTemplate(const std::string& name);

/// Registers the hero templates of every playable hero and every attack template.
void RegisterHeroTemplates(ObjectTemplateCatalog& catalog, const HeroTemplateSettings& settings);

/// Where the attack places sit on the hero (feet at the origin), in PlayerCombatTriggers order:
/// right-down, right-up, left-down, left-up.
inline constexpr platform::Vec2 kAttackPlaces[4] = {
    {0.95f, 0.55f}, {0.95f, 1.65f}, {-0.95f, 0.55f}, {-0.95f, 1.65f}};
inline constexpr float kAttackPlaceAngles[4] = {-45.f, 45.f, -135.f, 135.f};

}  // namespace sg::authoring
