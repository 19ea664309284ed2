// The autoplay bot's trip through the menus.
#include "app/AutoplayMenus.h"

#include <algorithm>

#include "data/HeroAsset.h"
#include "data/IGameContentService.h"
#include "data/IResourceStorageService.h"
#include "data/ItemAsset.h"
#include "data/ResourceType.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "services/LocationChoice.h"
#include "services/ui/HeroCard.h"
#include "services/ui/HeroesContentBlock.h"
#include "services/ui/ItemCard.h"
#include "services/ui/ItemsContentBlock.h"
#include "services/ui/MainMenuButtons.h"
#include "services/ui/ShopButtons.h"

namespace sg::app {

namespace {

// An object that exists but is inactive counts as absent. The result can go straight to Tap, which
// ignores null.
platform::SceneObject* Named(platform::World& world, std::string_view name) {
    platform::SceneObject* object = world.FindObject(name);
    return object && object->ActiveInHierarchy() ? object : nullptr;
}

/// Scrolls `card`'s row so the card is in view.
void ScrollTo(platform::ScrollRect* row, const platform::SceneObject& card) {
    if (!row) return;
    const platform::SceneObject* content = card.GetTransform().Parent();
    const int count = content ? content->GetTransform().ChildCount() : 0;
    // Maps the card's place among its siblings to 0..1: the third of five cards gives 2 / 4 = 0.5.
    // A lone card is skipped, as it would divide by zero.
    if (count > 1)
        row->SetHorizontalNormalizedPosition(
            static_cast<float>(card.GetTransform().SiblingIndex()) / static_cast<float>(count - 1));
}

}  // namespace

// Takes the snapshot that Shop later compares with the current gold and amounts, so it has to be
// taken before the run changes them.
void MenuPilot::NoteHoldings() {
    _goldAtRunStart = Gold();
    _heldAtRunStart.clear();
    if (!_content) return;
    for (const auto& item : _content->ItemAssets())
        _heldAtRunStart[std::string(item->TypeName())] = item->Amount();
}

int MenuPilot::HeroesOwned() const {
    if (!_content) return 0;
    return static_cast<int>(std::count_if(_content->HeroAssets().begin(),
                                          _content->HeroAssets().end(),
                                          [](const auto& hero) { return hero->IsPurchased(); }));
}

std::int32_t MenuPilot::Gold() const {
    return _storage ? static_cast<std::int32_t>(_storage->GetResourceAmount(ResourceType::Gold))
                    : 0;
}

// Picks by price alone and leaves the check against the gold to Shop. Of equal prices the first in
// content order wins; null means there is no content or every hero is owned.
std::shared_ptr<HeroAsset> MenuPilot::CheapestHeroToBuy() const {
    std::shared_ptr<HeroAsset> cheapest;
    if (!_content) return cheapest;
    for (const auto& hero : _content->HeroAssets())
        if (!hero->IsPurchased() && (!cheapest || hero->StorePrice() < cheapest->StorePrice()))
            cheapest = hero;
    return cheapest;
}

// Taps the middle of the control's screen rectangle, then holds the pilot for the pause. A missing
// control, or one without a RectTransform, sets no pause, so the next frame can try again.
void MenuPilot::Tap(platform::InputSystem& input, const platform::SceneObject* control) {
    const auto* rect = control ? control->GetComponent<platform::RectTransform>() : nullptr;
    if (!rect) return;
    const platform::Rect r = rect->ScreenRect();
    input.Tap({r.x + r.w / 2, r.y + r.h / 2});
    _wait = TAP_PAUSE_FRAMES;
}

// Delays a tap until after a scroll: three frames count down in BeforeFrame and the fourth taps,
// reading the card's position only then.
void MenuPilot::TapSoon(platform::SceneObject& control) {
    _pending = &control;
    _wait = 3;  // the row lays out where it was scrolled to
}

// Makes at most one tap per frame: a running pause comes first, then a delayed card tap, then the
// shop, then the main menu. Shop and MainMenu keep no script position of their own; they look at
// the scene afresh each time and choose the next step from it.
void MenuPilot::BeforeFrame(platform::World& world, platform::InputSystem& input) {
    if (_wait > 0) {
        --_wait;
        return;
    }
    if (platform::SceneObject* pending = _pending.Get()) {
        // Cleared before the tap so the card is pressed once.
        _pending = nullptr;
        Tap(input, pending);
        return;
    }
    if (Shop(world, input)) return;
    // No shop is on screen, so the next visit takes its gold and shopping list anew.
    _inShop = false;
    MainMenu(world, input);
}

bool MenuPilot::MainMenu(platform::World& world, platform::InputSystem& input) {
    // A new player's first question comes before the menu, which waits behind it.
    if (Named(world, "ChoiceLanguage")) {
        Tap(input, Named(world, "EnglishChoiceButton"));
        return true;
    }
    if (!world.FindComponent<MainMenuButtons>()) return false;
    // The shop detour comes before starting a run, and lasts until Shop clears the flag on
    // leaving.
    if (_shopping) {
        Tap(input, Named(world, "ShopButton"));
        return true;
    }
    // Looked for before StartButton, so that button is not pressed again while the window is up.
    if (platform::SceneObject* window = Named(world, "LocationChooseWindow")) {
        (void)window;
        // Once the swamp is open, the locations alternate on the count of starts: 0 goes to the
        // forest, 1 to the swamp, 2 to the forest. While it is closed, each start goes to the
        // forest.
        const bool swamp =
            LocationChoice::IsOpen(LocationType::Location02_Swamp) && _runsStarted % 2 == 1;
        Tap(input, Named(world, swamp ? "SwampLocationStartButton" : "ForestLocationStartButton"));
        ++_runsStarted;
        return true;
    }
    Tap(input, Named(world, "StartButton"));
    return true;
}

// Carries a visit forward one step per call: buy one hero if the gold allows, make him current,
// then buy back used potions, then leave. Returns false only when there is no shop in the scene;
// true with no tap means it is waiting.
bool MenuPilot::Shop(platform::World& world, platform::InputSystem& input) {
    auto* buttons = world.FindComponent<ShopButtons>();
    if (!buttons) return false;
    if (!_inShop) {
        _inShop = true;
        // With 400 gold at the run's start and 1000 now, the potion budget is 300. If gold fell,
        // the budget is 0 rather than negative.
        _goldAtShopEntry = Gold();
        // Saving up for the next hero comes first: potions get half of what the run earned.
        _potionBudget = std::max(0, (_goldAtShopEntry - _goldAtRunStart) / 2);
        _boughtHero = nullptr;
        _toBuyBack.clear();
        if (_content)
            for (const auto& item : _content->ItemAssets()) {
                const auto before = _heldAtRunStart.find(item->TypeName());
                // Three held before and one now gives 2 to buy back. An item missing from the
                // snapshot gives 0 and one that grew in number gives a negative, so neither is
                // listed.
                const std::int32_t used =
                    before == _heldAtRunStart.end() ? 0 : before->second - item->Amount();
                if (used > 0 && item->TypeName().find("Potion") != std::string_view::npos)
                    _toBuyBack[std::string(item->TypeName())] = used;
            }
    }
    auto leave = [&] {
        _goldSpent += std::max(0, _goldAtShopEntry - Gold());
        // With this off, MainMenu goes on to start a run instead of opening the shop again.
        _shopping = false;
        Tap(input, Named(world, "BackButton"));
        return true;
    };
    if (!_shopping) return leave();

    auto* heroes = world.FindComponent<HeroesContentBlock>();
    if (heroes && heroes->IsActiveAndEnabled()) {
        // Waits without tapping until the block's cards are refreshed.
        if (!heroes->IsRefreshed()) return true;
        // Show a hero on the preview: his card in view, then a tap on it.
        auto select = [&](const std::shared_ptr<HeroAsset>& hero) {
            for (const auto& ref : heroes->HeroCards())
                if (HeroCard* card = ref.Get(); card && card->CurrentHeroAsset() == hero) {
                    ScrollTo(heroes->BlockScrollbar(), card->Object());
                    TapSoon(card->Object());
                    return;
                }
        };
        // Selecting and buying take separate calls: the card is tapped first, and the buy button
        // only once the preview shows the wanted hero.
        if (!_boughtHero) {
            const std::shared_ptr<HeroAsset> wanted = CheapestHeroToBuy();
            if (wanted && Gold() >= wanted->StorePrice()) {
                if (heroes->SelectedHeroAsset() != wanted) {
                    select(wanted);
                    return true;
                }
                Tap(input,
                    heroes->BuyOrUseButton() ? &heroes->BuyOrUseButton()->Object() : nullptr);
                // Remembered at the press, which limits a visit to one hero. Whether the purchase
                // went through is tested on a later call; if it did not, the visit moves on to
                // potions.
                _boughtHero = wanted;
                return true;
            }
        } else if (_boughtHero->IsPurchased() && !_boughtHero->IsCurrent()) {
            if (heroes->SelectedHeroAsset() != _boughtHero) {
                select(_boughtHero);
                return true;
            }
            // The same button is pressed again, this time for a hero already owned, to make him
            // the current one.
            Tap(input, heroes->BuyOrUseButton() ? &heroes->BuyOrUseButton()->Object() : nullptr);
            return true;
        }
        if (_toBuyBack.empty()) return leave();
        Tap(input, Named(world, "ItemsButton"));
        return true;
    }

    auto* items = world.FindComponent<ItemsContentBlock>();
    if (!items || !items->IsActiveAndEnabled()) return leave();
    if (!items->IsRefreshed()) return true;
    // Each pass either taps and returns or erases an entry, so the loop ends.
    while (!_toBuyBack.empty()) {
        auto next = _toBuyBack.begin();
        std::shared_ptr<ItemAsset> item;
        if (_content)
            for (const auto& each : _content->ItemAssets())
                if (each->TypeName() == next->first) item = each;
        // An entry is dropped when its count is used up or when the gold or the budget cannot
        // cover one more. A budget of 300 at a price of 120 allows two (180, then 60 left), even
        // if three were used.
        if (!item || next->second <= 0 || Gold() < item->StorePrice() ||
            _potionBudget < item->StorePrice()) {
            _toBuyBack.erase(next);
            continue;
        }
        if (items->SelectedItem() != item) {
            for (const auto& ref : items->ItemCards())
                if (ItemCard* card = ref.Get(); card && card->CurrentItemAsset() == item) {
                    ScrollTo(items->ScrollRect(), card->Object());
                    TapSoon(card->Object());
                    return true;
                }
            // No card shows this item, so it is given up and the next one is tried.
            _toBuyBack.erase(next);
            continue;
        }
        Tap(input, items->BuyButton() ? &items->BuyButton()->Object() : nullptr);
        // Budget and count go down with the press itself, so the number of presses stays bounded
        // whatever the shop does with them.
        _potionBudget -= item->StorePrice();
        --next->second;
        return true;
    }
    return leave();
}

}  // namespace sg::app
