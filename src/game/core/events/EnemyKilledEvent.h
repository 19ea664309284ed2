// Event: a mob was killed by the hero or an item.
#pragma once

#include "core/GameEvent.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "units/AttackDirection.h"

namespace sg {

class UnitState;  // units/UnitState.h

struct EnemyKilledEvent : GameEvent {
    /// Direction of the killing blow; written only when it had one.
    sg::AttackDirection AttackDirection{};
    /// The mob that died.
    platform::Ref<sg::UnitState> KilledEnemyUnitState;
    /// The killer.
    platform::Ref<platform::SceneObject> EnemyKillerObject;
    /// True when the mob is a boss.
    bool IsBoss = false;
};

}  // namespace sg
