// Which phase states each mob kind goes through.
#pragma once

#include <memory>
#include <vector>

#include "units/enemy/states/State.h"

namespace sg {

class Enemy;

class StateConstants {
public:
    /// One first phase for every ordinary kind; the forest boss's four phases in order; an
    /// empty list for a mob with no kind loaded.
    static std::vector<std::shared_ptr<State>> GetEnemyPhaseStates(Enemy* enemy);
};

}  // namespace sg
