// Where the game finds its content assets; for now the heroes.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "data/HeroAsset.h"
#include "data/ItemAsset.h"

namespace sg {

/// The resource and mob lists and their look-ups (ResourceAssets, MobsAssets,
/// GetResourceAssetByType, GetOrdinaryEnemyDataByType, PurchaseItem) join this interface with
/// their content assets.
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
    /// Called each time player data has been loaded: puts the lists in shop order.
    virtual void ActivateAndSortingLists() = 0;
    /// The first hero whose PlayerType name is `heroType`, or nullptr.
    [[nodiscard]] virtual std::shared_ptr<HeroAsset> GetAssetHeroByTypeName(
        std::string_view heroType) const = 0;
    /// Marks the hero at `index` purchased and sorts the heroes again.
    virtual void PurchaseHero(int index) = 0;
    /// Makes the hero at `index` the one the player plays with.
    virtual void SetCurrentHero(int index) = 0;
};

}  // namespace sg
