// The shop, inventory and skill-tree screens on a phone held upright.
//
// These screens are authored for a landscape 1920x1080 canvas. On a portrait screen their canvas
// turns (1080 units wide, at least 1920 tall) and each control takes a second placement: the
// row of cards runs under the title bar, full width, and the selected card with its panel fills
// the screen below it, the panel's main button at the bottom where a thumb reaches. The
// landscape placements are the ones the controls have when these are called, so call them last,
// once each screen is built; on a screen wider than 16:9 (a phone held sideways) the selected
// card and its panel keep to the middle, as the row under them does.
#pragma once

namespace sg {
class HeroesContentBlock;
class ItemsContentBlock;
}  // namespace sg

namespace sg::platform {
class SceneObject;
}

namespace sg::authoring {

/// The shop: back, title and gold in one bar, the three tabs under it, then the section shown.
void LayOutShopForPortrait(platform::SceneObject& canvas, HeroesContentBlock& heroes,
                           ItemsContentBlock& items);
/// The inventory: the held items' row, then the selected item, the hint and the slots.
void LayOutInventoryForPortrait(platform::SceneObject& canvas, ItemsContentBlock& items);
/// The skill tree: the owned heroes' row, the selected hero beside the tree's rule and its
/// button, and the tree filling the rest.
void LayOutSkillTreeForPortrait(platform::SceneObject& canvas, HeroesContentBlock& heroes);

}  // namespace sg::authoring
