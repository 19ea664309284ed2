// Event: an effect is to act on every mob the spawner controls.
#pragma once

#include "core/GameEvent.h"
#include "platform/engine/Ref.h"

namespace sg {

class InfluenceEffect;  // units/abilities/InfluenceEffect.h

struct EnemySpawnerUnderInfluenceEvent : GameEvent {
    /// The effect to spread.
    platform::Ref<sg::InfluenceEffect> InfluenceEffect;
};

}  // namespace sg
