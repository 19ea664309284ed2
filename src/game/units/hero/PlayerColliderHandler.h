// The hero's body collider: a tap on the hero makes it speak.
#pragma once

#include "units/hero/ColliderHandler.h"

namespace sg {

/// Touching mobs do nothing here (mobs report their own hits). A pointer pressed over the
/// collider, in world space through the main camera, plays the owner's replica voice.
class PlayerColliderHandler : public ColliderHandler {
public:
    void OnTap();

protected:
    void Update() override;
};

}  // namespace sg
