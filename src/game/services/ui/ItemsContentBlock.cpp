// The shop's item section.
#include "services/ui/ItemsContentBlock.h"

#include <fmt/format.h>

#include "data/IGameContentService.h"
#include "data/IResourceStorageService.h"
#include "data/ItemAsset.h"
#include "data/ResourceType.h"
#include "data/ShopData.h"
#include "items/CardImageDragHandler.h"
#include "items/CardSettings.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/log/PlatformLog.h"
#include "platform/services/LocalizedText.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "services/ISaveService.h"
#include "services/ui/ICardFactory.h"
#include "services/ui/ItemCard.h"

namespace sg {

// Builds the row of item cards, keeps the preview and buy button in step with the selection, and
// carries out purchases. Start makes the cards once; each activation then runs FirstRefreshData,
// which waits for the save and selects index 0. The selection lives in the shop preferences, not
// in a field, so cards and block share it by writing the index and calling RefreshData. A purchase
// pays, informs the content service and ends in the same refresh.
void ItemsContentBlock::SetParts(const Parts& parts) {
    _selectedItemCard = parts.selectedItemCard;
    _buyButton = parts.buyButton;
    _buyOrUseButtonLocalText = parts.buyOrUseButtonLocalText;
    _itemsContent = parts.itemsContent;
    _scrollRect = parts.scrollRect;
}

void ItemsContentBlock::OnEnable() {
    _refreshed = false;
    // Before Start has run there are no cards to refresh; Start launches the first refresh itself.
    if (!_started || !HasServices()) return;
    ScrollToStart();
    StartRoutine(FirstRefreshData());
}

void ItemsContentBlock::Start() {
    _started = true;
    platform::World& world = GetWorld();
    // Whatever already sits in the row is cleared, so that it holds only the cards made below.
    if (auto* content = _itemsContent.Get())
        for (auto* child : content->GetTransform().Children()) world.Destroy(child);
    _itemCards.clear();
    IGameContentService* content = _services.gameContentService;
    if (content && _services.cardFactory) {
        for (const auto& item : content->ItemAssets()) {
            // The inventory makes no card for an item with amount 0.
            if (_inventoryMode && item->Amount() <= 0) continue;
            platform::PlatformLog::Info(fmt::format("ItemCard instantiate for {} with {} amount",
                                                    item->ItemName(), item->Amount()));
            platform::SceneObject* object =
                _services.cardFactory->Create(CardType::Item, _itemsContent.Get());
            ItemCard* card = object ? object->GetComponent<ItemCard>() : nullptr;
            if (!card) continue;
            // The card's drag handler passes swipes that start before a lift to the row; cards
            // lift only in the inventory, where there are slots to drop them on.
            if (auto* drag = object->GetComponent<CardImageDragHandler>()) {
                drag->SetScrollRect(_scrollRect.Get());
                drag->SetDraggable(_inventoryMode);
            }
            card->SetItemsContentBlock(this);
            // The index comes from the item, not from a count of cards made, so items skipped
            // above do not shift it. ItemAt later looks the item up by this number.
            card->SetIndex(item->Index());
            object->SetName("ItemCard - " + std::string(item->TypeName()));
            _itemCards.emplace_back(card);
        }
    }
    StartRoutine(FirstRefreshData());
    // With no cards, as in an inventory where every amount is 0, the preview is covered and the
    // buy button hidden.
    if (_itemCards.empty()) {
        if (ItemCard* preview = _selectedItemCard.Get())
            if (CardSettings* settings = preview->GetCardSettings()) settings->SetSpoiler(true);
        if (auto* button = _buyButton.Get()) button->Object().SetActive(false);
    }
}

platform::Routine ItemsContentBlock::FirstRefreshData() {
    if (ISaveService* save = _services.saveService) {
        const auto task = save->LoadData(ISavingData::SavingSource::Users);
        // The lambda refers to the local task, which stays alive in the coroutine's frame across
        // the wait. The wait ends on completion and does not look at the result; an invalid task
        // is not waited for.
        if (task.IsValid()) co_await platform::Until{[&task] { return task.IsCompleted(); }};
    }
    IGameContentService* content = _services.gameContentService;
    if (content && !content->ItemAssets().empty()) {
        // The index is reset before RefreshData, which reads it back to choose the preview's item.
        if (_services.preferences)
            ShopData::SetSelectedIndex(*_services.preferences, ShopData::ShopElement::Item, 0);
        RefreshData();
    }
    // Set even when there are no items: it means the refresh has run, not that something is shown.
    _refreshed = true;
}

int ItemsContentBlock::SelectedIndex() const {
    return _services.preferences
               ? ShopData::GetSelectedIndex(*_services.preferences, ShopData::ShopElement::Item)
               : 0;
}

std::shared_ptr<ItemAsset> ItemsContentBlock::ItemAt(int index) const {
    IGameContentService* content = _services.gameContentService;
    // The stored index may not fit the list: with 3 items, 0 to 2 give an item, while -1 and 3
    // give nullptr.
    if (!content || index < 0 || index >= static_cast<int>(content->ItemAssets().size()))
        return nullptr;
    return content->ItemAssets()[static_cast<std::size_t>(index)];
}

void ItemsContentBlock::RefreshData() {
    IGameContentService* content = _services.gameContentService;
    if (!content || content->ItemAssets().empty()) return;
    RefreshSelectedItemData();
    RefreshItemContentData();
}

void ItemsContentBlock::RefreshSelectedItemData() {
    _selectedItem = ItemAt(SelectedIndex());
    const std::shared_ptr<ItemAsset>& item = _selectedItem;
    if (!item) return;
    if (ItemCard* preview = _selectedItemCard.Get()) {
        preview->Object().SetName("ItemCard - " + std::string(item->TypeName()));
        preview->UpdateCard(item);
    }
    platform::Button* button = _buyButton.Get();
    if (!button) return;
    button->SetInteractable(true);
    // Every refresh passes here, so old handlers are dropped first; otherwise they would pile up
    // and one click would buy several times.
    button->onClick.Clear();
    auto label = [this](const std::string& name) {
        if (auto* text = _buyOrUseButtonLocalText.Get()) text->SetTranslationName(name);
    };
    IResourceStorageService* storage = _services.resourceStorageService;
    // Gold equal to the price is enough: at price 100, 99 gold disables the button and 100 leaves
    // it on.
    const bool short_ =
        storage && static_cast<std::int32_t>(storage->GetResourceAmount(ResourceType::Gold)) <
                       item->StorePrice();
    if (short_) {
        label(_texts.notEnoughtResources);
        button->SetInteractable(false);
    } else {
        label(_texts.buy);
        button->onClick.Add(this, &ItemsContentBlock::PurchaseItem);
    }
}

void ItemsContentBlock::RefreshItemContentData() {
    for (const auto& ref : _itemCards) {
        ItemCard* card = ref.Get();
        if (!card) continue;
        // A card stands for a position, so it may show a different item after the content service
        // reorders its list.
        const std::shared_ptr<ItemAsset> item = ItemAt(card->Index());
        if (!item) continue;
        card->UpdateCard(item);
        card->Object().SetName("ItemCard - " + std::string(item->TypeName()));
        card->Object().SetSiblingIndex(item->Index());
    }
}

void ItemsContentBlock::PurchaseItem() {
    const std::shared_ptr<ItemAsset> item = ItemAt(SelectedIndex());
    if (!item) return;
    if (IResourceStorageService* storage = _services.resourceStorageService) {
        // Gold is checked again at the click, before anything is deducted, since it may have
        // changed after the button was painted.
        if (!storage->CheckResourcesIsEnough(ResourceType::Gold, item->StorePrice())) return;
        storage->ChangeResourceAmount(ResourceType::Gold, -item->StorePrice(), false);
    }
    if (_services.gameContentService) _services.gameContentService->PurchaseItem(SelectedIndex());
    PlayUI(BuyAudioClip());
    // Amount and gold have changed, so the button is judged anew: 150 gold at price 100 leaves 50,
    // and the button turns to the not-enough label.
    RefreshData();
}

}  // namespace sg
