// Event: an ability became active or ended.
#pragma once

#include "core/GameEvent.h"
#include "platform/engine/Ref.h"

namespace sg {

class Ability;  // units/abilities/Ability.h

struct AbilityActivityStatusChangedEvent : GameEvent {
    /// The ability.
    platform::Ref<sg::Ability> Ability;
    /// True when it became active.
    bool ActivityStatus = false;
};

}  // namespace sg
