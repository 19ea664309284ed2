// A location's boss: a mob kind with its return time and how often it is fought.
#pragma once

#include <cstdint>

#include "data/EnemyData.h"

namespace sg {

class BossEnemyData : public EnemyData {
public:
    BossEnemyData(EnemyDataContent content, std::int32_t rebornTime, std::int32_t repeatCount)
        : EnemyData(std::move(content)), _rebornTime(rebornTime), _repeatCount(repeatCount) {}

    /// Seconds of game time before the boss comes, and before it comes again after a kill.
    std::int32_t RebornTime() const { return _rebornTime; }
    /// How many times it is fought before the next boss of the list; 0 and 1 both mean once.
    std::int32_t RepeatCount() const { return _repeatCount; }

private:
    std::int32_t _rebornTime = 0;
    std::int32_t _repeatCount = 0;
};

}  // namespace sg
