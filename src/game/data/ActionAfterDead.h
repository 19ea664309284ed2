// One thing a mob does when it dies.
#pragma once

#include <string>

#include "units/ActionTarget.h"
#include "units/enemy/ActionType.h"

namespace sg {

/// `InfluenceEffect` names the effect template ("effects/PoisonCloud") that the action puts on
/// its target; empty for actions that need none (GetHeal, Invoke, PoisonPurifier). `Value` is
/// the amount of GetHeal.
struct ActionAfterDead {
    sg::ActionType ActionType = sg::ActionType::None;
    sg::ActionTarget ActionTarget = sg::ActionTarget::None;
    std::string InfluenceEffect;
    float Value = 0;

    bool operator==(const ActionAfterDead&) const = default;
};

}  // namespace sg
