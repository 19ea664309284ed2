// A mob projectile that a hero attack can send back.
#pragma once

namespace sg {

/// Implemented by the mobs' projectile collider. When a hero swing or projectile touches one,
/// the mob projectile is reflected and the hero's collider ends.
class IReflectableProjectile {
public:
    virtual ~IReflectableProjectile() = default;
    virtual void Reflection() = 0;
};

}  // namespace sg
