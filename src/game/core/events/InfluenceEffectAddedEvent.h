// Event: an influence effect was put on the hero.
#pragma once

#include "core/GameEvent.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

namespace sg {

class InfluenceEffect;  // units/abilities/InfluenceEffect.h

struct InfluenceEffectAddedEvent : GameEvent {
    /// The hero's object.
    platform::Ref<platform::SceneObject> Target;
    /// The effect just added.
    platform::Ref<sg::InfluenceEffect> InfluenceEffect;
};

}  // namespace sg
