// One consumable item's card in the shop's item row (and the section's large preview card).
#pragma once

#include <cstdint>
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "services/ui/ICard.h"

namespace sg {

class CardSettings;
class ItemAsset;
class ItemsContentBlock;

/// Its view (CardSettings) is on the same object; while active, the view's main button selects
/// the card.
class ItemCard : public platform::Component, public ICard {
public:
    ItemsContentBlock* GetItemsContentBlock() const { return _itemsContentBlock.Get(); }
    void SetItemsContentBlock(ItemsContentBlock* block);
    const std::shared_ptr<ItemAsset>& CurrentItemAsset() const { return _currentItemAsset; }

    CardSettings* GetCardSettings() const override { return _cardSettings.Get(); }
    std::int32_t Index() const override { return _index; }
    void SetIndex(std::int32_t index) override { _index = index; }

    /// Shows `item`: spoiler cover, new mark, level 1, amount, picture, name, description and
    /// price; an item the player holds has no block overlay.
    void UpdateCard(const std::shared_ptr<ItemAsset>& item);
    void Select() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    platform::Ref<ItemsContentBlock> _itemsContentBlock;
    platform::Ref<CardSettings> _cardSettings;
    std::shared_ptr<ItemAsset> _currentItemAsset;
    std::int32_t _index = 0;
};

}  // namespace sg
