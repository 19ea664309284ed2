// Event: the player asked for an attack.
#pragma once

#include "core/GameEvent.h"
#include "units/AttackDirection.h"

namespace sg {

struct AttackButtonClickedEvent : GameEvent {
    /// Direction whose attack was requested.
    sg::AttackDirection AttackDirection{};
};

}  // namespace sg
