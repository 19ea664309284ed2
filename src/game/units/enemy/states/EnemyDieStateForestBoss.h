// The forest boss is dying.
#pragma once

#include <string_view>

#include "units/enemy/states/EnemyDieState.h"

namespace sg {

/// Reached only through its switch operation, never listed.
class EnemyDieStateForestBoss : public EnemyDieState {
public:
    static constexpr std::string_view STATE_NAME = "FOREST_BOSS_DIE_STATE";

    explicit EnemyDieStateForestBoss(Enemy* enemy);
    std::string_view StateName() const override { return STATE_NAME; }

private:
    platform::Ref<platform::Component> _bossEnemy;
};

}  // namespace sg
