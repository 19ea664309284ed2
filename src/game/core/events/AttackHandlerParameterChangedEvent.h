// Event: a hero attack handler changed a parameter; each raise gives exactly one optional field a
// value.
#pragma once

#include <optional>

#include "core/GameEvent.h"
#include "units/AttackDirection.h"
#include "units/AttackType.h"

namespace sg {

struct AttackHandlerParameterChangedEvent : GameEvent {
    /// Attack type of the handler that changed.
    sg::AttackType AttackType{};
    /// Direction of that handler.
    sg::AttackDirection AttackDirection{};
    /// The new damage, only when the damage changed.
    std::optional<float> Damage;
    /// The new projectile speed, only for a projectile-speed change.
    std::optional<float> RangeAttackSpeed;
    /// The new cooldown in seconds, only when it changed or was reset.
    std::optional<float> CooldownDuration;
};

}  // namespace sg
