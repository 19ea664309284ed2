// Where the game finds its content assets; for now the heroes.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "data/HeroAsset.h"
#include "data/ItemAsset.h"
#include "data/OrdinaryEnemyData.h"
#include "data/ResourceAsset.h"

namespace sg {

/// The game's content lists and the changes the shop makes to them. The lists are live: a sort
/// reorders them for every holder.
class IGameContentService {
public:
    virtual ~IGameContentService() = default;

    /// The live hero list in its current order.
    [[nodiscard]] virtual const std::vector<std::shared_ptr<HeroAsset>>& HeroAssets() const = 0;
    /// The live item list in its current order; empty for a service that holds no items.
    [[nodiscard]] virtual const std::vector<std::shared_ptr<ItemAsset>>& ItemAssets() const {
        static const std::vector<std::shared_ptr<ItemAsset>> none;
        return none;
    }
    /// Every resource (gold); empty for a service that holds none.
    [[nodiscard]] virtual const std::vector<std::shared_ptr<ResourceAsset>>& ResourceAssets()
        const {
        static const std::vector<std::shared_ptr<ResourceAsset>> none;
        return none;
    }
    /// Every ordinary mob kind; empty for a service that holds none.
    [[nodiscard]] virtual const std::vector<std::shared_ptr<OrdinaryEnemyData>>& MobsAssets()
        const {
        static const std::vector<std::shared_ptr<OrdinaryEnemyData>> none;
        return none;
    }
    /// Called each time player data has been loaded: puts the lists in shop order.
    virtual void ActivateAndSortingLists() = 0;
    /// The first resource of that type, or nullptr.
    [[nodiscard]] virtual std::shared_ptr<ResourceAsset> GetResourceAssetByType(
        ResourceType resourcesType) const {
        for (const auto& resource : ResourceAssets())
            if (resource->ResourceType() == resourcesType) return resource;
        return nullptr;
    }
    /// The first ordinary mob kind of that type, or nullptr.
    [[nodiscard]] virtual std::shared_ptr<OrdinaryEnemyData> GetOrdinaryEnemyDataByType(
        MobType mobType) const {
        for (const auto& mob : MobsAssets())
            if (mob->MobType() == mobType) return mob;
        return nullptr;
    }
    /// The first hero whose PlayerType name is `heroType`, or nullptr.
    [[nodiscard]] virtual std::shared_ptr<HeroAsset> GetAssetHeroByTypeName(
        std::string_view heroType) const = 0;
    /// Marks the hero at `index` purchased and sorts the heroes again.
    virtual void PurchaseHero(int index) = 0;
    /// One more of the item at `index` (a potion also counts for the statistics), then the
    /// items are sorted again. Does nothing for a service that holds no items.
    virtual void PurchaseItem(int index) {}
    /// Makes the hero at `index` the one the player plays with.
    virtual void SetCurrentHero(int index) = 0;
};

}  // namespace sg
