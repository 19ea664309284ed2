// One hero's card in the shop.
#include "services/ui/HeroCard.h"

#include "data/HeroAsset.h"
#include "data/PlayerData.h"
#include "items/CardSettings.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "services/ui/HeroesContentBlock.h"

namespace sg {

// Fills a shop card from a hero and turns a press of its main button into a selection. Awake finds
// the view the other methods write to, and OnEnable and OnDisable keep the press subscription to
// the time the card is active. Select stores the card's index, has the block redraw from it, and
// raises HeroCardSelected last, so listeners already find the new selection.
void HeroCard::SetHeroesContentBlock(HeroesContentBlock* block) {
    _heroesContentBlock = block;
}

void HeroCard::Awake() {
    _cardSettings = Object().GetComponent<CardSettings>();
}

void HeroCard::OnEnable() {
    if (auto* settings = _cardSettings.Get())
        if (auto* button = settings->MainButton()) button->onClick.Add(this, &HeroCard::Select);
}

void HeroCard::OnDisable() {
    if (auto* settings = _cardSettings.Get())
        if (auto* button = settings->MainButton()) button->onClick.Remove(this, &HeroCard::Select);
}

void HeroCard::UpdateCard(const std::shared_ptr<HeroAsset>& hero) {
    // Kept even when it is null or the view is missing; in those cases the view is left as it was.
    _currentHeroAsset = hero;
    CardSettings* settings = _cardSettings.Get();
    if (!hero || !settings) return;
    settings->SetIsNew(hero->IsNew());
    const platform::Color color =
        hero->IsCurrent() ? CURRENT_HERO_CARD_COLOR : OTHER_HERO_CARD_COLOR;
    settings->SetBGImageColor(color.r, color.g, color.b, color.a);
    settings->SetMainImageSprite(hero->PortraitSprite());
    settings->SetNameTranslationName(hero->PlayerNameTranslationName());
    settings->SetInfoTranslationName(hero->BiographyTranslationName());
    settings->SetLevelValue(hero->CurrentLevel());
    settings->SetPriceValue(static_cast<float>(hero->StorePrice()));
    if (hero->IsPurchased()) {
        settings->SetActivePriceObject(false);
        settings->CardUnblock();
    }
}

void HeroCard::Select() {
    HeroesContentBlock* block = _heroesContentBlock.Get();
    if (_noSelectable || !block || block->SelectedHeroCard() == this) return;
    if (auto* preferences = block->GetServices().preferences)
        PlayerData::SetSelectedPlayerIndex(*preferences, _index);
    // The refresh repaints the cards through UpdateCard, this one included, which takes the
    // selected colour off the former card. The selected colour and the cleared new mark must be
    // set after it, or the refresh would overwrite them.
    block->RefreshData();
    if (CardSettings* settings = _cardSettings.Get()) {
        settings->SetBGImageColor(SELECTED_CARD_COLOR.r, SELECTED_CARD_COLOR.g,
                                  SELECTED_CARD_COLOR.b, SELECTED_CARD_COLOR.a);
        settings->SetIsNew(false);
    }
    if (_currentHeroAsset) _currentHeroAsset->SetNotNew();
    HeroCardSelected.Raise();
}

}  // namespace sg
