// Event: an ability's cooldown changed.
#pragma once

#include <cstdint>

#include "core/GameEvent.h"
#include "platform/engine/Ref.h"

namespace sg {

class Ability;  // units/abilities/Ability.h

struct AbilityCooldownChangedEvent : GameEvent {
    /// The ability.
    platform::Ref<sg::Ability> Ability;
    /// Cooldown still to go.
    std::int32_t CooldownRemaining = 0;
};

}  // namespace sg
