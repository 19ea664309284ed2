// Pictures of the heroes' swings and projectiles, drawn in code as SVG and added to the sprite
// library under "attacks/<Name>" (the same names as the attack templates).
#pragma once

#include <string>
#include <vector>

namespace sg::platform {
class SpriteLibrary;
}

namespace sg::authoring {

/// Every swing and projectile this game draws, by template name ("attacks/Swing").
std::vector<std::string> AttackArtNames();

/// The SVG text of one attack picture; empty for a name that is not an attack. Swings are
/// crescents that open towards +x (the direction of the strike); projectiles point along +x.
/// Both have their pivot where the attack place is (the swing's inner edge, the shot's middle).
std::string AttackArtSvg(const std::string& name);

/// Adds every attack picture the library does not already have as a file, so drawn art in
/// content/sprites/attacks/ wins over the code-drawn one.
void RegisterAttackArt(platform::SpriteLibrary& sprites);

}  // namespace sg::authoring
