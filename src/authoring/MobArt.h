// The mobs' pictures that have no drawn file: the spiders' silk thread, drawn in code.
#pragma once

namespace sg::platform {
class SpriteLibrary;
}

namespace sg::authoring {

/// The silk thread a spider hangs from.
inline constexpr const char* SPIDER_SILK_SPRITE = "mobs/SpiderSilk";

/// Registers the silk thread ("mobs/SpiderSilk"), leaving a picture already in the library
/// alone. Every kind's poses (content/sprites/mobs/<kind>/move_1, move_2, attack, hit) and the
/// projectile (content/sprites/projectiles/spit) are drawn files.
void RegisterMobArt(platform::SpriteLibrary& sprites);

}  // namespace sg::authoring
