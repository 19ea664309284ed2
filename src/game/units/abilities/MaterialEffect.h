// An animation of an overlay's look that runs beside its fade: a pulse, a shimmer.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace sg {

/// Sits on a hero overlay (ShaderEffect) next to it. The overlay starts StartAnimation when the
/// ability's active phase begins and EndAnimation when it ends, both on the overlay's own
/// component and each given the length of the overlay's fade in seconds; starting one stops the
/// other.
class MaterialEffect : public platform::Component {
public:
    virtual platform::Routine StartAnimation(float duration) = 0;
    virtual platform::Routine EndAnimation(float duration) = 0;
};

}  // namespace sg
