// Where mob code finds the mob kinds and the locations.
#pragma once

#include <memory>
#include <vector>

#include "data/BossEnemyData.h"
#include "data/LocationData.h"
#include "data/LocationType.h"
#include "data/OrdinaryEnemyData.h"
#include "units/enemy/MobType.h"

namespace sg {

/// The mob half of the game's content service: the ordinary kinds (one kill-statistics record
/// each), the bosses and the locations. EnemyContentCatalog is the implementation built from
/// the content files.
class IEnemyContent {
public:
    virtual ~IEnemyContent() = default;
    /// Every ordinary kind, in MobType order.
    [[nodiscard]] virtual const std::vector<std::shared_ptr<OrdinaryEnemyData>>& MobsAssets()
        const = 0;
    /// The ordinary kind of this type, or nullptr.
    [[nodiscard]] virtual std::shared_ptr<OrdinaryEnemyData> GetOrdinaryEnemyDataByType(
        MobType type) const = 0;
    /// The location of this type, or nullptr.
    [[nodiscard]] virtual std::shared_ptr<LocationData> GetLocationData(
        LocationType type) const = 0;
};

}  // namespace sg
