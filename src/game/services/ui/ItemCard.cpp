// One item's card in the shop.
#include "services/ui/ItemCard.h"

#include "data/ItemAsset.h"
#include "data/ShopData.h"
#include "items/CardSettings.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "services/ui/HeroCard.h"
#include "services/ui/ItemsContentBlock.h"

namespace sg {

// Ties a shop card to its section block. The block gives the card an index and calls UpdateCard to
// paint the item found there. A click runs the other way: Select stores the index in the
// preferences and has the block repaint, which comes back through UpdateCard before the highlight
// is set.
void ItemCard::SetItemsContentBlock(ItemsContentBlock* block) {
    _itemsContentBlock = block;
}

void ItemCard::Awake() {
    _cardSettings = Object().GetComponent<CardSettings>();
}

void ItemCard::OnEnable() {
    if (auto* settings = _cardSettings.Get())
        if (auto* button = settings->MainButton()) button->onClick.Add(this, &ItemCard::Select);
}

void ItemCard::OnDisable() {
    if (auto* settings = _cardSettings.Get())
        if (auto* button = settings->MainButton()) button->onClick.Remove(this, &ItemCard::Select);
}

void ItemCard::UpdateCard(const std::shared_ptr<ItemAsset>& item) {
    _currentItemAsset = item;
    CardSettings* settings = _cardSettings.Get();
    // The item is remembered even without a view; a null item leaves the last painted content
    // standing.
    if (!item || !settings) return;
    settings->SetSpoiler(item->IsSpoiler());
    settings->SetIsNew(item->IsNew());
    settings->SetLevelValue(1);
    settings->SetAmountValue(static_cast<float>(item->Amount()));
    settings->SetMainImageSprite(item->MainSprite());
    settings->SetBGImageColor(ITEM_CARD_COLOR.r, ITEM_CARD_COLOR.g, ITEM_CARD_COLOR.b,
                              ITEM_CARD_COLOR.a);
    settings->SetNameTranslationName(item->ItemNameTranslationName());
    settings->SetInfoTranslationName(item->InfoTranslationName());
    settings->SetPriceValue(static_cast<float>(item->StorePrice()));
    if (item->Amount() > 0) settings->CardUnblock();
}

void ItemCard::Select() {
    ItemsContentBlock* block = _itemsContentBlock.Get();
    // A click on the preview card, or before a block is set, selects nothing.
    if (!block || block->SelectedItemCard() == this) return;
    if (auto* preferences = block->GetServices().preferences)
        ShopData::SetSelectedIndex(*preferences, ShopData::ShopElement::Item, _index);
    block->RefreshData();
    // The highlight has to follow RefreshData, because UpdateCard paints the background in
    // ITEM_CARD_COLOR and would wipe it.
    if (CardSettings* settings = _cardSettings.Get()) {
        settings->SetBGImageColor(SELECTED_CARD_COLOR.r, SELECTED_CARD_COLOR.g,
                                  SELECTED_CARD_COLOR.b, SELECTED_CARD_COLOR.a);
        settings->SetIsNew(false);
    }
    // The asset is marked as well, or the next UpdateCard would bring the new mark back.
    if (_currentItemAsset) _currentItemAsset->SetNotNew();
}

}  // namespace sg
