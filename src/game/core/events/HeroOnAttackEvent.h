// Event: the hero just attacked.
#pragma once

#include "core/GameEvent.h"
#include "platform/engine/Ref.h"
#include "units/AttackDirection.h"
#include "units/AttackType.h"

namespace sg {

class ColliderHandler;  // units/ColliderHandler.h

struct HeroOnAttackEvent : GameEvent {
    /// Direction of the attack.
    sg::AttackDirection AttackDirection{};
    /// Melee or Range.
    sg::AttackType AttackType{};
    /// Handler of the attack collider just created.
    platform::Ref<sg::ColliderHandler> AttackColliderHandler;
};

}  // namespace sg
