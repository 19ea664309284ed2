// Turns its object to a random angle when it is created (debris, leaves, splinters).
#pragma once

#include "platform/engine/Component.h"

namespace sg {

/// On creation the object turns about z by a random angle in [-360, 360] degrees.
class RandomRotate : public platform::Component {
protected:
    void Awake() override;
};

}  // namespace sg
