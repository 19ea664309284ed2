// The single place the game finds its content assets (heroes, items, resources, mobs), with the
// hero and item lists kept in shop order.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "data/IGameContentService.h"
#include "platform/engine/Component.h"

namespace sg::platform {
class IPreferenceStore;
}

namespace sg {

/// A component on its own object template; the project installer binds it as the process-wide
/// IGameContentService and keeps its object alive across scene loads. The hero list is
/// authored on the template (read from content/heroes by HeroContentLoader) and stays in
/// authored order until the first ActivateAndSortingLists, which the save service calls each
/// time the player's data has loaded.
///
/// Hero order: purchased heroes first, then the others; each group by store price with free
/// heroes first, equal prices in authored order. Every hero's Index is its position.
///
/// Item order: items the player holds (amount above 0) first, then the others; each group by
/// store price with free items first, equal prices in authored order.
///
/// Indexes that are out of the list are logged and change nothing.
class GameContentService : public platform::Component, public IGameContentService {
public:
    void SetHeroAssets(std::vector<std::shared_ptr<HeroAsset>> heroAssets);
    /// Where SetCurrentHero remembers the current hero's position (PlayerData); may be null.
    void SetPreferences(platform::IPreferenceStore* preferences) { _preferences = preferences; }
    [[nodiscard]] const std::vector<std::shared_ptr<HeroAsset>>& HeroAssets() const override {
        return _heroAssets;
    }
    /// The items in authored order (content/items); each one's Index is its position.
    void SetItemAssets(std::vector<std::shared_ptr<ItemAsset>> itemAssets);
    [[nodiscard]] const std::vector<std::shared_ptr<ItemAsset>>& ItemAssets() const override {
        return _itemAssets;
    }
    /// Every resource (gold), from content/resources.
    void SetResourceAssets(std::vector<std::shared_ptr<ResourceAsset>> resourceAssets) {
        _resourceAssets = std::move(resourceAssets);
    }
    [[nodiscard]] const std::vector<std::shared_ptr<ResourceAsset>>& ResourceAssets()
        const override {
        return _resourceAssets;
    }
    /// Every ordinary mob kind, from content/mobs.
    void SetMobsAssets(std::vector<std::shared_ptr<OrdinaryEnemyData>> mobsAssets) {
        _mobsAssets = std::move(mobsAssets);
    }
    [[nodiscard]] const std::vector<std::shared_ptr<OrdinaryEnemyData>>& MobsAssets()
        const override {
        return _mobsAssets;
    }
    void ActivateAndSortingLists() override;
    [[nodiscard]] std::shared_ptr<HeroAsset> GetAssetHeroByTypeName(
        std::string_view heroType) const override;
    /// The hero at `index` of the current order, or nullptr.
    [[nodiscard]] std::shared_ptr<HeroAsset> GetAssetHero(int index) const;
    /// A hero at a random index in [0, count), or nullptr when there is none.
    [[nodiscard]] std::shared_ptr<HeroAsset> GetRandomAssetHero();
    void PurchaseHero(int index) override;
    void PurchaseItem(int index) override;
    void SetCurrentHero(int index) override;
    /// The mob kind at `index` of the authored list, or nullptr.
    [[nodiscard]] std::shared_ptr<OrdinaryEnemyData> GetOrdinaryEnemyDataByIndex(int index) const;
    /// A mob kind at a random index in [0, count), or nullptr when there is none.
    [[nodiscard]] std::shared_ptr<OrdinaryEnemyData> GetRandomOrdinaryEnemyData();

    void HeroSorting();
    void ItemSorting();

private:
    template <class List>
    bool CheckIndex(const List& list, int index, std::string_view operation) const;

    std::vector<std::shared_ptr<HeroAsset>> _heroAssets;
    platform::IPreferenceStore* _preferences = nullptr;
    std::vector<std::shared_ptr<ItemAsset>> _itemAssets;
    std::vector<std::shared_ptr<ResourceAsset>> _resourceAssets;
    std::vector<std::shared_ptr<OrdinaryEnemyData>> _mobsAssets;
};

}  // namespace sg
