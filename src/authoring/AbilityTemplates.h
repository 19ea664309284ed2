// The hero ability templates ("abilities/<Name>"), the projectiles and bombs they use, and the
// numbers that make each ability feel strong without lasting for ever.
#pragma once

#include <string>
#include <vector>

#include "core/ObjectTemplateCatalog.h"

namespace sg::authoring {

/// Every hero's own ability, named "abilities/<Hero>Ability" after its hero (Mushriple's is an
/// acid pool built on the poison ability), and the talent abilities "abilities/RageAbility",
/// "abilities/FartAbility", "abilities/MagicShieldAbility", "abilities/ShootToKill",
/// "abilities/PoisonAbility", "abilities/PoisonousSporesAbility" and "abilities/BigGuyAbility".
///
/// Each template is the ability component on its root ("<Name>" in log lines) with the icon
/// "abilities/icon_<Name without Ability>", and, for those that have them, its areas, glows and
/// shields as children switched off by default: trigger circles round the hero's middle with a
/// picture of the same size. The hero's own start sound comes from the hero (its ability
/// clip), so no template carries one.
///
/// Every ability also carries its look while active: a hero overlay ("<Name>Overlay", a stone
/// skin for T800, T1000 and the magic shield, a breathing glow of the ability's colour for the
/// others) and the colour of the screen tint ("AbilityTint.<Name>", the overlay's filter
/// material). The materials "StoneSkin" and "AbilityGlow" are added to the world's library on
/// first use.
///
/// Balance: a main ability lasts 5 to 10 s and needs 12 to 25 kills to recharge (about a
/// minute of play); the ones that wipe the field (Mushliloo) or make the hero untouchable
/// recharge slowest. Heals are in hearts: the heroes have 3 to 8.
std::vector<std::string> AbilityTemplateNames();
/// The main ability template of each playable hero, by the hero's name.
std::string HeroAbilityTemplateName(const std::string& heroName);

/// The projectile templates the abilities swap in ("attacks/MushemboGrenade",
/// "attacks/GoldenBullet"); the ability templates name them.
std::vector<std::string> AbilityProjectileTemplateNames();

/// Registers every ability template and the abilities' projectile templates.
void RegisterAbilityTemplates(ObjectTemplateCatalog& catalog);

}  // namespace sg::authoring
