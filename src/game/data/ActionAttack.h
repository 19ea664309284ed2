// One thing a mob does when it first hits the hero.
#pragma once

#include <string>

#include "units/ActionTarget.h"
#include "units/enemy/ActionType.h"

namespace sg {

/// The same four fields as ActionAfterDead; only GetPoisonDamage has an effect on attack.
struct ActionAttack {
    sg::ActionType ActionType = sg::ActionType::None;
    sg::ActionTarget ActionTarget = sg::ActionTarget::None;
    std::string InfluenceEffect;
    float Value = 0;

    bool operator==(const ActionAttack&) const = default;
};

}  // namespace sg
