// The autoplay bot's trip through the menus between runs: main menu, location choice and the
// shop, all by tapping the controls a player would tap.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/engine/Ref.h"

namespace sg::platform {
class InputSystem;
class SceneObject;
class World;
}  // namespace sg::platform

namespace sg {
class HeroAsset;
class IGameContentService;
class IResourceStorageService;
}  // namespace sg

namespace sg::app {

/// A thrifty player at the menus. On a first launch it answers the language question with
/// English. In the main menu it goes to the shop when a run has just
/// ended, else it presses play and picks a location: the swamp every other run once the swamp is
/// open, the forest otherwise. In the shop it buys the cheapest hero it does not own yet as soon
/// as its gold covers the price and makes him the hero it plays with, then buys back the potions
/// the last run used with at most half of the gold that run earned (the rest is saved for the
/// next hero), then goes back to the menu. One tap at a time,
/// TAP_PAUSE_FRAMES apart, each on a control's middle; a card out of its row's view is scrolled
/// in first, as a swipe would.
class MenuPilot {
public:
    static constexpr int TAP_PAUSE_FRAMES = 12;

    MenuPilot(IGameContentService* content, IResourceStorageService* storage)
        : _content(content), _storage(storage) {}

    /// Remembers what the player holds as a run starts, so the potions it used can be bought back.
    void NoteHoldings();
    /// The run is over: the next visit to the main menu goes shopping first.
    void RunEnded() { _shopping = true; }

    /// One look at the menus and at most one tap; nothing outside them.
    void BeforeFrame(platform::World& world, platform::InputSystem& input);

    [[nodiscard]] int HeroesOwned() const;
    [[nodiscard]] std::int64_t GoldSpent() const { return _goldSpent; }

private:
    bool Shop(platform::World& world, platform::InputSystem& input);
    bool MainMenu(platform::World& world, platform::InputSystem& input);
    void Tap(platform::InputSystem& input, const platform::SceneObject* control);
    void TapSoon(platform::SceneObject& control);
    std::shared_ptr<HeroAsset> CheapestHeroToBuy() const;
    std::int32_t Gold() const;

    IGameContentService* _content;
    IResourceStorageService* _storage;
    int _wait = 0;
    platform::Ref<platform::SceneObject> _pending;
    int _runsStarted = 0;
    bool _shopping = false;
    bool _inShop = false;
    std::int32_t _goldAtShopEntry = 0;
    std::int32_t _goldAtRunStart = 0;
    std::int32_t _potionBudget = 0;
    std::int64_t _goldSpent = 0;
    std::shared_ptr<HeroAsset> _boughtHero;
    std::map<std::string, std::int32_t, std::less<>> _heldAtRunStart;
    std::map<std::string, std::int32_t, std::less<>> _toBuyBack;
};

}  // namespace sg::app
