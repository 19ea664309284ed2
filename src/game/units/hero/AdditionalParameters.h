// Per-template settings of a hero attack collider: lifetime override and its two effects.
#pragma once

#include "platform/engine/ObjectTemplate.h"

namespace sg {

struct AdditionalParameters {
    /// When set, the collider destroys itself LifeTimeValue seconds after its first frame.
    bool OverrideLifeTime = false;
    float LifeTimeValue = 0;
    /// Shown where the attack starts; none when invalid.
    platform::ObjectTemplate AttackEffectTemplate;
    /// Shown where the attack touches something; none when invalid.
    platform::ObjectTemplate AttackCollisionEffectTemplate;
};

}  // namespace sg
