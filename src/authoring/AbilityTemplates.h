// The hero ability templates ("abilities/<Name>") and the projectiles and bombs they use: how each
// ability is put together, its numbers and look being read from content/abilities.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/ObjectTemplateCatalog.h"
#include "units/abilities/AbilityContentLoader.h"

namespace sg::authoring {

/// Every hero's own ability, named "abilities/<Hero>Ability" after its hero (Mushriple's is an
/// acid pool built on the poison ability), and the talent abilities "abilities/RageAbility",
/// "abilities/FartAbility", "abilities/MagicShieldAbility", "abilities/ShootToKill",
/// "abilities/PoisonAbility", "abilities/PoisonousSporesAbility" and "abilities/BigGuyAbility".
///
/// Each template is the ability component on its root ("<Name>" in log lines) and, for those
/// that have them, its areas, glows and shields as children switched off by default: trigger
/// circles round the hero's middle with a picture of the same size. The hero's own start sound
/// comes from the hero (its ability clip), so no template carries one. Everything a designer
/// tunes (kind, texts, icon, duration, kills to recharge, colours, the numbers and pictures of
/// each kind) is read from content/abilities/<Name>.json; content/abilities/README.md lists the
/// members of each kind.
///
/// Every ability also carries its look while active: a hero overlay ("<Name>Overlay", a stone
/// skin or a breathing glow of the ability's colour) and the colour of the screen tint
/// ("AbilityTint.<Name>", the overlay's filter material). The materials "StoneSkin" and
/// "AbilityGlow" are added to the world's library on first use.
std::vector<std::string> AbilityTemplateNames();
/// The main ability template of each playable hero, by the hero's name.
std::string HeroAbilityTemplateName(const std::string& heroName);

/// The projectile templates the abilities swap in ("attacks/MushemboGrenade",
/// "attacks/GoldenBullet"); the ability files name them.
std::vector<std::string> AbilityProjectileTemplateNames();

/// Reads and checks content/abilities for every template above; the errors are logged too.
AbilityContentLoadResult LoadAbilityContent(const std::filesystem::path& contentDirectory);

/// Registers the template of every ability in `abilities` (one refused at loading has none) and
/// the abilities' projectile templates.
void RegisterAbilityTemplates(ObjectTemplateCatalog& catalog,
                              const AbilityContentCatalog& abilities);

}  // namespace sg::authoring
