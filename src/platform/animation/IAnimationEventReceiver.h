// Implemented by components that react to the animation events of an Animator on their object.
#pragma once

#include "platform/animation/AnimationEvent.h"

namespace sg::platform {

class IAnimationEventReceiver {
public:
    virtual ~IAnimationEventReceiver() = default;
    /// Called for every event of the playing clip, on every such component of the object, in
    /// component order. Receivers dispatch on `functionName`; unknown names are theirs to ignore.
    virtual void OnAnimationEvent(const AnimationEvent& event) = 0;
};

}  // namespace sg::platform
