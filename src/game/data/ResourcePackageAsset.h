// A resource package shown as a card in the shop's resource section (the free gold package).
#pragma once

#include <cstdint>
#include <string>

#include "data/ShopPackage.h"

namespace sg {

/// Read-only authored data, from content/resources/packages/<productID>.json. The package
/// REWARDED_GOLD_PRODUCT_ID is earned by watching a rewarded video: its price is 0 (its card
/// shows "FREE") and the gold it gives is configured on the advertising placement; `Amount` is
/// what its card announces.
class ResourcePackageAsset {
public:
    static constexpr std::string_view REWARDED_GOLD_PRODUCT_ID = "rewarded_gold";

    struct Content {
        std::string productID;
        std::string resourceNameTranslationName;
        std::string infoTranslationName;
        ShopPackage::PackageType packageType = ShopPackage::PackageType::Gold;
        std::string mainSprite;
        /// Price in real money; 0 for packages paid by watching a video.
        double price = 0;
        std::int32_t amount = 0;
    };

    explicit ResourcePackageAsset(Content content) : _content(std::move(content)) {}

    [[nodiscard]] const std::string& ProductID() const { return _content.productID; }
    [[nodiscard]] const std::string& ResourceNameTranslationName() const {
        return _content.resourceNameTranslationName;
    }
    [[nodiscard]] const std::string& InfoTranslationName() const {
        return _content.infoTranslationName;
    }
    [[nodiscard]] ShopPackage::PackageType PackageType() const { return _content.packageType; }
    [[nodiscard]] const std::string& MainSprite() const { return _content.mainSprite; }
    [[nodiscard]] double Price() const { return _content.price; }
    [[nodiscard]] std::int32_t Amount() const { return _content.amount; }
    [[nodiscard]] bool IsRewarded() const { return _content.productID == REWARDED_GOLD_PRODUCT_ID; }

private:
    Content _content;
};

}  // namespace sg
