// Event: a mob was spawned.
#pragma once

#include "core/GameEvent.h"
#include "platform/engine/Ref.h"

namespace sg {

class UnitState;  // units/UnitState.h

struct EnemySpawnEvent : GameEvent {
    /// The mob just spawned.
    platform::Ref<sg::UnitState> SpawnedEnemyUnitState;
};

}  // namespace sg
