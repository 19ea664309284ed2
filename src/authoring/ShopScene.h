// The shop, inventory and skill-tree scenes.
#pragma once

#include "authoring/SceneContext.h"

namespace sg::platform {
class World;
}

namespace sg::authoring {

/// The shop: back to the menu, title, gold, the three section tabs (heroes, items, gold) and
/// their sections; the heroes section opens first.
void BuildShopScene(platform::World& world, const SceneContext& context);
/// The inventory: the items the player holds as cards (what goes on the slots is the
/// inventory's own screen), title and the way back.
void BuildInventoryScene(platform::World& world, const SceneContext& context);
/// The skill tree: the owned heroes, each opening its tree, title and the way back.
void BuildSkillTreeScene(platform::World& world, const SceneContext& context);

}  // namespace sg::authoring
