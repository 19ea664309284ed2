// Event: a mob took damage.
#pragma once

#include "core/GameEvent.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

namespace sg {

class UnitState;  // units/UnitState.h

struct EnemyAttackedEvent : GameEvent {
    /// Never written.
    platform::Ref<platform::SceneObject> AttackOwnerObject;
    /// The mob that has just taken damage.
    platform::Ref<sg::UnitState> AttackedEnemyUnitState;
};

}  // namespace sg
