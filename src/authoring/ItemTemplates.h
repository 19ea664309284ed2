// The in-game objects of the consumable items ("<ItemType name>Item", as content/items names
// them) and the effects the potions carry.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/ObjectTemplateCatalog.h"
#include "data/ItemType.h"
#include "units/hero/HeroAudio.h"

namespace sg::platform {
class SceneObject;
namespace di {
class Container;
}
}  // namespace sg::platform

namespace sg {
class ItemAsset;
}  // namespace sg

namespace sg::authoring {

/// What the item templates share: the look-up that turns sound names into clips.
struct ItemTemplateSettings {
    HeroAudio::ClipLookup clips;
};

/// Sorting layer of thrown items: above the mobs, so a throw is never hidden behind one.
inline constexpr int ITEM_SORTING_LAYER = 4;

/// The authored values of one item, as its template sets them.
struct ItemTemplateValues {
    std::string sprite;
    std::string activateClip;
    float throwYPosition = 0;
    float throwDuration = 0;
    /// Health given back (healing potions only).
    float restoreHealthValue = 0;
};

/// The values of each kind, shared with the tests so they can check the authored numbers:
///   healing potions   +2 / +1 health (the heroes have 4 to 8)
///   slowing potions   mobs lose 50 % of their speed for 6 s / 30 % for 4 s
///   energy potion     every waiting ability is ready again
///   ability cooldown  remaining kill counts of the abilities halved
///   potion of speed   attack cooldowns 0.3 s shorter for 10 s
///   bomb              999 damage to every mob but the helpers
ItemTemplateValues ValuesOf(ItemType itemType);

/// The name the content uses for an item's template: "<ItemType name>Item".
std::string ItemTemplateName(ItemType itemType);

/// The item's object: its item component (the class its type names) and its picture (a
/// SpriteRenderer on ITEM_SORTING_LAYER).
platform::ObjectTemplate MakeItemTemplate(ItemType itemType, const ItemTemplateSettings& settings);

/// Registers the template of every item type.
void RegisterItemTemplates(ObjectTemplateCatalog& catalog, const ItemTemplateSettings& settings);

/// The item assets of <contentDirectory>/items, checked against the registered templates and the
/// sprites; problems are logged by the loader and the files that are fine load.
std::vector<std::shared_ptr<ItemAsset>> LoadItemAssets(
    const std::filesystem::path& contentDirectory, const ObjectTemplateCatalog& templates);

/// The inventory has three slots, as many as the save gives a new player records.
constexpr int INVENTORY_SLOT_COUNT = 3;

/// The item buttons on the game canvas: the player's INVENTORY_SLOT_COUNT inventory slots as a
/// column of round buttons at the left edge, each with the item's picture and the number owned.
/// They are filled from the saved inventory record on the scene's first frame; a slot left
/// empty, an item used up and a repeat of an item shown above are hidden (InventorySlots).
void BuildItemButtons(platform::SceneObject& canvas);

}  // namespace sg::authoring
