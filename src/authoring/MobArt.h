// The mobs' pictures, drawn in code as flat vector art ("mobs/<MobType name>").
#pragma once

#include <string>

#include "units/enemy/MobType.h"

namespace sg::platform {
class SpriteLibrary;
}

namespace sg::authoring {

/// The SVG of one mob kind; every kind faces right with its pivot at its centre.
std::string MobSvg(MobType type);
/// Registers every kind's picture, the mobs' projectile ("mobs/Spit") and the spider silk
/// ("mobs/SpiderSilk"), leaving pictures already in the library alone.
void RegisterMobArt(platform::SpriteLibrary& sprites);

}  // namespace sg::authoring
