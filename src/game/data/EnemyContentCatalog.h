// The loaded mob kinds and locations, looked up by type.
#pragma once

#include <memory>
#include <vector>

#include "data/EnemyContentLoader.h"
#include "data/IEnemyContent.h"

namespace sg {

class ISaveService;

/// Built once at start-up from the content files and kept for the process.
class EnemyContentCatalog : public IEnemyContent {
public:
    EnemyContentCatalog() = default;
    explicit EnemyContentCatalog(EnemyContentLoadResult loaded)
        : _ordinary(std::move(loaded.ordinary)),
          _bosses(std::move(loaded.bosses)),
          _locations(std::move(loaded.locations)) {}

    const std::vector<std::shared_ptr<OrdinaryEnemyData>>& MobsAssets() const override {
        return _ordinary;
    }
    const std::vector<std::shared_ptr<BossEnemyData>>& BossAssets() const { return _bosses; }
    const std::vector<std::shared_ptr<LocationData>>& Locations() const { return _locations; }

    std::shared_ptr<OrdinaryEnemyData> GetOrdinaryEnemyDataByType(MobType type) const override {
        for (const auto& data : _ordinary)
            if (data->MobType() == type) return data;
        return nullptr;
    }
    std::shared_ptr<LocationData> GetLocationData(LocationType type) const override {
        for (const auto& location : _locations)
            if (location->LocationType() == type) return location;
        return nullptr;
    }
    /// Hands the save service to every kind, bosses included, so every kill can be counted.
    void Construct(ISaveService* saveService) {
        for (const auto& data : _ordinary) data->Construct(saveService);
        for (const auto& data : _bosses) data->Construct(saveService);
    }

private:
    std::vector<std::shared_ptr<OrdinaryEnemyData>> _ordinary;
    std::vector<std::shared_ptr<BossEnemyData>> _bosses;
    std::vector<std::shared_ptr<LocationData>> _locations;
};

}  // namespace sg
