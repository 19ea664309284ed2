// A mob kind that the spawner sends in waves.
#pragma once

#include "data/EnemyData.h"

namespace sg {

class OrdinaryEnemyData : public EnemyData {
public:
    using EnemyData::EnemyData;
};

}  // namespace sg
