// The lasting slow-down of the hero's slowing areas.
#pragma once

namespace sg::platform {
class SceneObject;
}

namespace sg::abilities {

/// The mob's move speed becomes speed + speed x (percent / -100): `percent` of its current speed
/// is taken for the rest of its life and never given back. A mob without a mover is left alone.
void SlowMobForGood(platform::SceneObject& mob, float percent);

}  // namespace sg::abilities
