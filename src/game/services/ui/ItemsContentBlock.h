// The shop's item section: a scrolling row of item cards, the large preview card of the selected
// item and its buy button. Its inventory variant lists only the items the player holds.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Ref.h"
#include "services/ui/ContentBlock.h"

namespace sg::platform {
class Button;
class LocalizedText;
class SceneObject;
class ScrollRect;
}  // namespace sg::platform

namespace sg {

class ItemAsset;
class ItemCard;

/// Each activation preselects the first item of the current order (the content service puts
/// held items first).
class ItemsContentBlock : public ContentBlock {
public:
    struct Texts {
        std::string buy = "SHOP.BUY";
        std::string notEnoughtResources = "SHOP.NOT_ENOUGH_GOLD";
    };
    struct Parts {
        ItemCard* selectedItemCard = nullptr;
        platform::Button* buyButton = nullptr;
        platform::LocalizedText* buyOrUseButtonLocalText = nullptr;
        platform::SceneObject* itemsContent = nullptr;
        platform::ScrollRect* scrollRect = nullptr;
    };

    void SetParts(const Parts& parts);
    void SetTexts(Texts texts) { _texts = std::move(texts); }
    void SetInventoryMode(bool on) { _inventoryMode = on; }
    bool InventoryMode() const { return _inventoryMode; }

    void RefreshData();
    void RefreshSelectedItemData();
    void RefreshItemContentData();
    platform::Routine FirstRefreshData();
    void PurchaseItem();

    ItemCard* SelectedItemCard() const { return _selectedItemCard.Get(); }
    const std::vector<platform::Ref<ItemCard>>& ItemCards() const { return _itemCards; }
    const std::shared_ptr<ItemAsset>& SelectedItem() const { return _selectedItem; }
    platform::Button* BuyButton() const { return _buyButton.Get(); }
    platform::ScrollRect* ScrollRect() const { return _scrollRect.Get(); }
    bool IsRefreshed() const { return _refreshed; }

protected:
    void OnEnable() override;
    void Start() override;

private:
    int SelectedIndex() const;
    std::shared_ptr<ItemAsset> ItemAt(int index) const;

    Texts _texts;
    bool _inventoryMode = false;
    platform::Ref<ItemCard> _selectedItemCard;
    platform::Ref<platform::Button> _buyButton;
    platform::Ref<platform::LocalizedText> _buyOrUseButtonLocalText;
    platform::Ref<platform::SceneObject> _itemsContent;
    platform::Ref<platform::ScrollRect> _scrollRect;
    std::vector<platform::Ref<ItemCard>> _itemCards;
    std::shared_ptr<ItemAsset> _selectedItem;
    bool _started = false;
    bool _refreshed = false;
};

}  // namespace sg
