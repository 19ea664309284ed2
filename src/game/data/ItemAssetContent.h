// What the content authors set for one consumable item: the fields of its content file.
#pragma once

#include <cstdint>
#include <string>

#include "data/ItemType.h"

namespace sg {

/// Read from content/items/<ItemType name>.json by ItemContentLoader. Pictures and templates
/// are named: a sprite by its path under content/sprites without extension ("items/bomb"), the
/// in-game object by the name the authoring code registers its template under.
struct ItemAssetContent {
    std::string itemName;
    std::string itemNameTranslationName;
    sg::ItemType itemType = sg::ItemType::GreaterHealingPotion;
    std::string itemTemplate;
    std::string mainSprite;
    std::string infoTranslationName;
    std::int32_t storePrice = 0;
    bool isSpoiler = false;
};

}  // namespace sg
