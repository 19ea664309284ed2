// Reads and checks the item, resource and resource-package content files at start-up.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/ItemAsset.h"
#include "data/ResourceAsset.h"
#include "data/ResourcePackageAsset.h"

namespace sg {

/// Item files: content/items/<ItemType name>.json, one per ItemType, with the item asset's
/// fields without the underscore:
///
///     itemName, itemNameTranslationName, itemType, itemTemplate, mainSprite,
///     infoTranslationName, storePrice, isSpoiler (may be left out: false)
///
/// Resource files: content/resources/<ResourceType name>.json with resourceName, resourceType,
/// mainSprite, info, defaultAmount.
///
/// Package files: content/resources/packages/<productID>.json with productID,
/// resourceNameTranslationName, infoTranslationName, packageType, mainSprite, price, amount.
///
/// Besides missing members, wrong types and unknown names, a file is refused when its kind or
/// identifier is not the one it is named after, a price, amount or default amount is negative,
/// a text that names something (template, sprite, translation) is empty, or the rewarded gold
/// package has a price (it is paid by watching a video). With a content folder, a sprite that
/// has no content/sprites/<name>.svg is refused too, and so is a template the given check does
/// not know. An ItemType or ResourceType without a file is reported as well.
///
/// Every problem is one line "<file>: <field>: <problem>" in the platform's error log and in
/// `errors`; a refused file is left out, the others load all the same. Nothing throws.
struct ItemContentLoadResult {
    std::vector<std::shared_ptr<ItemAsset>> items;                // in ItemType order
    std::vector<std::shared_ptr<ResourceAsset>> resources;        // in ResourceType order
    std::vector<std::shared_ptr<ResourcePackageAsset>> packages;  // by product id
    std::vector<std::string> errors;
};

/// Checks that the authored files may name. Empty members check nothing.
struct ItemContentChecks {
    /// Directory of the sprites ("<content>/sprites"): sprite names must have an SVG there.
    std::filesystem::path spriteDirectory;
    /// True when an object template of this name is registered.
    std::function<bool(std::string_view)> templateExists;
};

class ItemContentLoader {
public:
    /// Loads <contentDirectory>/items, <contentDirectory>/resources and its packages folder;
    /// sprite names are checked against <contentDirectory>/sprites.
    static ItemContentLoadResult LoadAll(const std::filesystem::path& contentDirectory,
                                         std::function<bool(std::string_view)> templateExists = {});

    /// One file's text; `fileName` ("Bomb.json") names it in the error line and says which kind
    /// it must hold. nullptr and `error` filled when refused.
    static std::shared_ptr<ItemAsset> ParseItem(std::string_view text, std::string_view fileName,
                                                const ItemContentChecks& checks,
                                                std::string* error);
    static std::shared_ptr<ResourceAsset> ParseResource(std::string_view text,
                                                        std::string_view fileName,
                                                        const ItemContentChecks& checks,
                                                        std::string* error);
    static std::shared_ptr<ResourcePackageAsset> ParsePackage(std::string_view text,
                                                              std::string_view fileName,
                                                              const ItemContentChecks& checks,
                                                              std::string* error);
};

}  // namespace sg
