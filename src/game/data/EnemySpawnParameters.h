// One ordinary mob kind of a location, with when it unlocks and how often it comes.
#pragma once

#include <cstdint>
#include <memory>

#include "data/EnemyData.h"

namespace sg {

/// `firstEnter`: the kind takes part in the draw once the run score is at least this.
/// `spawnChance`: relative weight; only its integer part counts, so 0.9 is never drawn.
struct EnemySpawnParameters {
    std::shared_ptr<EnemyData> mobsAsset;
    std::int32_t firstEnter = 0;
    float spawnChance = 0;
};

}  // namespace sg
