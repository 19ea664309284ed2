// Event: declared for an attack cooldown being set; nothing raises it.
#pragma once

#include "core/GameEvent.h"
#include "units/AttackDirection.h"
#include "units/AttackType.h"

namespace sg {

struct AttackCooldownSetEvent : GameEvent {
    sg::AttackType AttackType{};
    sg::AttackDirection AttackDirection{};
    float Duration = 0;
};

}  // namespace sg
