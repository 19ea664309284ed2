// What the hero abilities share beyond the base class: the hero parts they change, the heal,
// the light flash, and the mob behind a collider that walked into an ability's area.
#pragma once

#include <string>
#include <vector>

namespace sg::platform {
class Collider2D;
class SceneObject;
}  // namespace sg::platform

namespace sg {

class Ability;
class Enemy;
class HeroAttackHandler;
class HeroCombat;
class HeroState;

namespace abilities {

/// The parts of the hero the ability belongs to (its owner), or nullptr / empty without them.
HeroState* HeroStateOf(const Ability& ability);
HeroCombat* HeroCombatOf(const Ability& ability);
std::vector<HeroAttackHandler*> AttackHandlersOf(const Ability& ability);

/// Heals the owner by `value` (a negative damage from `damager`, no direction, no projectile).
void HealHero(const Ability& ability, float value, platform::SceneObject* damager);
/// The heal log line of the abilities that heal per kill or per hit.
void LogHeal(float value);
/// The hero's damage +value on every attack (never below 0).
void ChangeHeroDamage(const Ability& ability, float value);
/// Every ranged attack of the hero shoots `projectile` (a template name), or its own again.
void UseRangeProjectile(const Ability& ability, const std::string& projectile);
void ResetRangeProjectiles(const Ability& ability);
/// The location light's explosion flash, when the scene has a light.
void FlashLight();

/// A mob enters an area: `other` carries a collider handler whose owner is a mob. nullptr for
/// anything else (the hero's body, its swings and shots, a handler whose owner is gone).
Enemy* MobEnteringArea(platform::Collider2D& other);
/// A mob that heals instead of hurting: one of its after-death actions is a heal, or its bite
/// has a negative damage.
bool IsHealer(const platform::SceneObject& mob);

}  // namespace abilities
}  // namespace sg
