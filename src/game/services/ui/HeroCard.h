// One hero's card in the shop's hero row (and the section's large preview card).
#pragma once

#include <cstdint>
#include <memory>

#include "core/Notification.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "services/ui/ICard.h"

namespace sg {

class CardSettings;
class HeroAsset;
class HeroesContentBlock;

/// Card colours (red, green, blue, alpha).
inline constexpr platform::Color CURRENT_HERO_CARD_COLOR{0, 1, 0, 1};
inline constexpr platform::Color OTHER_HERO_CARD_COLOR{1, 0.92156863f, 0.015686275f, 1};
inline constexpr platform::Color SELECTED_CARD_COLOR{0, 1, 1, 1};
inline constexpr platform::Color ITEM_CARD_COLOR{1, 1, 1, 1};

/// Its view (CardSettings) is on the same object. While active, a press of the view's main
/// button selects the card.
class HeroCard : public platform::Component, public ICard {
public:
    Notification<> HeroCardSelected;

    HeroesContentBlock* GetHeroesContentBlock() const { return _heroesContentBlock.Get(); }
    void SetHeroesContentBlock(HeroesContentBlock* block);
    void SetNoSelectable(bool value) { _noSelectable = value; }
    const std::shared_ptr<HeroAsset>& CurrentHeroAsset() const { return _currentHeroAsset; }

    CardSettings* GetCardSettings() const override { return _cardSettings.Get(); }
    std::int32_t Index() const override { return _index; }
    void SetIndex(std::int32_t index) override { _index = index; }

    /// Shows `hero`: new mark, colour (current or not), portrait, name, biography, level and
    /// price; an owned hero has neither price nor block overlay.
    void UpdateCard(const std::shared_ptr<HeroAsset>& hero);
    /// Makes this the selected hero of its block (nothing for the preview card or a card that
    /// is not selectable): the block refreshes, the card turns the selected colour, its new mark
    /// goes and the hero is saved as seen.
    void Select() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    platform::Ref<HeroesContentBlock> _heroesContentBlock;
    bool _noSelectable = false;
    platform::Ref<CardSettings> _cardSettings;
    std::shared_ptr<HeroAsset> _currentHeroAsset;
    std::int32_t _index = 0;
};

}  // namespace sg
