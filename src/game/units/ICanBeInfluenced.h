// What an influence effect can be put on: a unit's state.
#pragma once

#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace sg::platform {
class SceneObject;
}

namespace sg {

class InfluenceEffect;

class ICanBeInfluenced {
public:
    virtual ~ICanBeInfluenced() = default;
    /// The unit's own scene object.
    virtual platform::SceneObject& CurrentObject() = 0;
    /// Appends the effect to the unit's list, holds its object, and starts its expiry when it
    /// has a duration.
    virtual void AddInfluenceEffect(InfluenceEffect& effect) = 0;
    /// Waits the effect's duration in game time, then takes the effect off the unit.
    virtual platform::Routine RemoveInfluenceEffectRoutine(
        platform::Ref<InfluenceEffect> effect) = 0;
    /// Removes the first occurrence of the effect from the list; nothing if it is not there.
    virtual void RemoveInfluenceEffect(InfluenceEffect& effect) = 0;
};

}  // namespace sg
