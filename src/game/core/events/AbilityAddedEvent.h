// Event: an ability was given to the hero.
#pragma once

#include "core/GameEvent.h"
#include "platform/engine/Ref.h"
#include "units/abilities/AbilityOrder.h"

namespace sg {

class Ability;  // units/abilities/Ability.h

struct AbilityAddedEvent : GameEvent {
    /// The ability.
    platform::Ref<sg::Ability> Ability;
    /// Main or Additional.
    sg::AbilityOrder AbilityOrder{};
};

}  // namespace sg
