// The mob template ("mobs/Mob") that every mob kind is loaded into, the mobs' projectile
// ("mobs/Spit") and the spiders' silk trail ("trails/SpiderSilk").
#pragma once

#include "core/ObjectTemplateCatalog.h"
#include "units/enemy/Enemy.h"
#include "units/enemy/MobAudio.h"

namespace sg::authoring {

inline constexpr const char* MOB_TEMPLATE_NAME = "mobs/Mob";
inline constexpr const char* MOB_PROJECTILE_TEMPLATE_NAME = "mobs/Spit";
inline constexpr const char* SPIDER_SILK_TEMPLATE_NAME = "trails/SpiderSilk";
/// The silk thread a spider hangs from (content/sprites/mobs/SpiderSilk.svg).
inline constexpr const char* SPIDER_SILK_SPRITE = "mobs/SpiderSilk";
/// The shooting mobs' projectile picture (content/sprites/projectiles/spit.svg).
inline constexpr const char* MOB_PROJECTILE_SPRITE = "projectiles/spit";
/// Physics layer of the mobs' body triggers. Two mobs touching mean nothing to the game, so the
/// game scene turns that pair off (a crowd at the hero would otherwise raise a contact for every
/// overlapping pair, each heard by every mob).
inline constexpr int MOB_PHYSICS_LAYER = 8;
/// Layer of the mobs' pictures: above the ground, below the hero's attacks.
inline constexpr int MOB_SORTING_LAYER = 3;

/// What every mob shares: controllers by name (content/animations: "mob", "mob_projectile"),
/// the clip look-up for their sounds, and the catalogue their trails and projectile come from.
struct MobTemplateSettings {
    Enemy::ControllerLookup controllers;
    MobAudio::ClipLookup clips;
    const ObjectTemplateCatalog* catalog = nullptr;
};

/// The mob, with its origin at its pose's pivot (the feet of walkers, the middle of flyers):
///   Enemy, EnemyState, MobCombat, MobAnimation, MobAudio, EnemyBehaviour, MobMover on the root
///   Sprite            the picture (the kind's poses move_1, move_2, attack from the folder of
///                     its main sprite, content/sprites/mobs/<kind>/), its Animator and the body
///                     trigger (EnemyColliderHandler; the hit box itself is made by Enemy::LoadMob
///                     from the kind's dividers)
///   RangeAttackPoint  where projectiles start
///   MoveAudio, EffectsAudio  the sound sources
///   Effects, Poisons  where influence effects and poison pictures hang
/// Empty until Enemy::LoadMob(kind); made through the enemy factory so that MobCombat and
/// MobMover get the content service and the hero.
platform::ObjectTemplate MakeMobTemplate(const MobTemplateSettings& settings);
/// A small trigger circle (EnemyRangeAttackColliderHandler) that rises and then flies at its
/// target, as its "mob_projectile" animation says.
platform::ObjectTemplate MakeMobProjectileTemplate(const MobTemplateSettings& settings);
platform::ObjectTemplate MakeSpiderSilkTemplate();

/// Registers the three templates; `settings.catalog` should be `catalog` itself so that mobs
/// find their projectile and trails in it.
void RegisterMobTemplates(ObjectTemplateCatalog& catalog, const MobTemplateSettings& settings);

}  // namespace sg::authoring
