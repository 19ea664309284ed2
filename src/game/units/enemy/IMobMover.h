// What a mob's own code needs of the component that moves it along its path.
#pragma once

#include <optional>

#include "platform/engine/Math.h"

namespace sg::platform {
class SceneObject;
}

namespace sg {

/// Implemented by the mob mover (a UnitMover on the mob's root). The mob loads its kind's speed
/// and trail into it, and asks it for a knock-back when it hits or is hit. Found with
/// GetComponent<IMobMover>() on the mob's root; a mob without one simply does not move.
class IMobMover {
public:
    virtual ~IMobMover() = default;
    /// Base speed along the path, world units per second, from the mob's data.
    virtual void SetDefaultMoveSpeed(float speed) = 0;
    virtual float DefaultMoveSpeed() const = 0;
    /// The trail made from the mob's data (a child of its picture), or nullptr; the mover
    /// switches it on and off.
    virtual void SetMoveTrail(platform::SceneObject* trail) = 0;
    /// Moves the mob back along its path for `duration` seconds of game time (0.5 s when
    /// `duration` <= 0), then on towards the hero again.
    virtual void BounceBack(float duration) = 0;
    /// The aim of the mob's projectiles: the last vertex of its spawn point's target path, or
    /// nothing while the mob has no spawn point.
    virtual std::optional<platform::Vec3> TargetPathEndPoint() const = 0;
};

}  // namespace sg
