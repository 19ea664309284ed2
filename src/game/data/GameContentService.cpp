// The content service: look-ups, shop order, purchases and the current hero.
#include "data/GameContentService.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>

#include "core/DebugService.h"
#include "data/PlayerData.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "services/Statistics.h"

namespace sg {

namespace {

/// Free items sort before every priced one.
int PriceKey(std::int32_t price) {
    // A plain comparison would already put 0 before positive prices; INT_MIN puts it before a
    // negative one as well. Prices 300, 0, 50 come out as 0, 50, 300.
    return price == 0 ? INT_MIN : price;
}

}  // namespace

// Keeps the given order and numbers the heroes by position; the shop order comes later, from
// ActivateAndSortingLists or a purchase.
void GameContentService::SetHeroAssets(std::vector<std::shared_ptr<HeroAsset>> heroAssets) {
    _heroAssets = std::move(heroAssets);
    for (size_t i = 0; i < _heroAssets.size(); ++i) {
        _heroAssets[i]->SetIndex(static_cast<std::int32_t>(i));
    }
}

void GameContentService::ActivateAndSortingLists() {
    if (!Object().ActiveSelf()) Object().SetActive(true);
    HeroSorting();
    ItemSorting();
}

void GameContentService::HeroSorting() {
    // Two stable passes: the second keeps the price order inside each purchase group.
    std::stable_sort(_heroAssets.begin(), _heroAssets.end(), [](const auto& a, const auto& b) {
        return PriceKey(a->StorePrice()) < PriceKey(b->StorePrice());
    });
    // Example: A costs 300 and is owned, B is free and not owned, C costs 50 and is owned. The
    // price pass gives B, C, A; this pass gives C, A, B.
    std::stable_sort(_heroAssets.begin(), _heroAssets.end(), [](const auto& a, const auto& b) {
        return a->IsPurchased() && !b->IsPurchased();
    });
    // An asset's index must equal its position, because the methods that take an index use it
    // directly on the list.
    for (size_t i = 0; i < _heroAssets.size(); ++i)
        _heroAssets[i]->SetIndex(static_cast<std::int32_t>(i));
}

// A type name still finds the same hero after a sort, which an index may not.
std::shared_ptr<HeroAsset> GameContentService::GetAssetHeroByTypeName(
    std::string_view heroType) const {
    for (const auto& hero : _heroAssets)
        if (hero->TypeName() == heroType) return hero;
    return nullptr;
}

// A bad index quietly gives nullptr here, while the methods that change something log it through
// CheckIndex.
std::shared_ptr<HeroAsset> GameContentService::GetAssetHero(int index) const {
    if (index < 0 || index >= static_cast<int>(_heroAssets.size())) return nullptr;
    return _heroAssets[static_cast<size_t>(index)];
}

std::shared_ptr<HeroAsset> GameContentService::GetRandomAssetHero() {
    if (_heroAssets.empty()) return nullptr;
    // Passes the size itself as the upper bound, so this relies on Range leaving that bound out.
    return _heroAssets[static_cast<size_t>(
        GetWorld().Rng().Range(0, static_cast<int>(_heroAssets.size())))];
}

void GameContentService::ItemSorting() {
    std::stable_sort(_itemAssets.begin(), _itemAssets.end(), [](const auto& a, const auto& b) {
        return PriceKey(a->StorePrice()) < PriceKey(b->StorePrice());
    });
    // Groups by stock: items with an amount above 0 come first, still in price order.
    std::stable_sort(_itemAssets.begin(), _itemAssets.end(), [](const auto& a, const auto& b) {
        return a->Amount() > 0 && b->Amount() <= 0;
    });
    for (size_t i = 0; i < _itemAssets.size(); ++i)
        _itemAssets[i]->SetIndex(static_cast<std::int32_t>(i));
}

template <class List>
bool GameContentService::CheckIndex(const List& list, int index, std::string_view operation) const {
    if (index >= 0 && index < static_cast<int>(list.size())) return true;
    DebugService::LogMessage(
        fmt::format("{}: there is nothing at index {} (of {})", operation, index, list.size()),
        LogMessageType::ERROR);
    return false;
}

// Marks the hero as owned and sorts again, so the same index may mean a different hero afterwards.
// No price is charged here.
void GameContentService::PurchaseHero(int index) {
    if (!CheckIndex(_heroAssets, index, "PurchaseHero")) return;
    _heroAssets[static_cast<size_t>(index)]->SetPurchased(true);
    HeroSorting();
}

void GameContentService::SetCurrentHero(int index) {
    if (!CheckIndex(_heroAssets, index, "SetCurrentHero")) return;
    _heroAssets[static_cast<size_t>(index)]->SetCurrent();
    // Without preferences the hero still becomes current, but the choice is not stored.
    if (_preferences) PlayerData::SetCurrentPlayerIndex(*_preferences, index);
}

void GameContentService::PurchaseItem(int index) {
    if (!CheckIndex(_itemAssets, index, "PurchaseItem")) return;
    // This reference names a slot in the list, not a fixed item, so everything done with it must
    // come before ItemSorting, which may put another item there.
    const auto& item = _itemAssets[static_cast<size_t>(index)];
    item->AddAmount(1);
    // Matches "Potion" anywhere in the type name, with that exact case.
    if (item->TypeName().find("Potion") != std::string_view::npos)
        Statistics::AddPotionBuyAmount(1);
    ItemSorting();
}

std::shared_ptr<OrdinaryEnemyData> GameContentService::GetOrdinaryEnemyDataByIndex(
    int index) const {
    if (index < 0 || index >= static_cast<int>(_mobsAssets.size())) return nullptr;
    return _mobsAssets[static_cast<size_t>(index)];
}

std::shared_ptr<OrdinaryEnemyData> GameContentService::GetRandomOrdinaryEnemyData() {
    if (_mobsAssets.empty()) return nullptr;
    return _mobsAssets[static_cast<size_t>(
        GetWorld().Rng().Range(0, static_cast<int>(_mobsAssets.size())))];
}

void GameContentService::SetItemAssets(std::vector<std::shared_ptr<ItemAsset>> itemAssets) {
    _itemAssets = std::move(itemAssets);
    for (std::size_t i = 0; i < _itemAssets.size(); ++i)
        _itemAssets[i]->SetIndex(static_cast<std::int32_t>(i));
}

}  // namespace sg
