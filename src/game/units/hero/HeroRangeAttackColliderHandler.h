// The hero's projectile: flies along its own right axis and, when it bounces, off the screen's
// edges a limited number of times.
#pragma once

#include <cstdint>

#include "units/hero/AttackColliderHandler.h"

namespace sg {

/// Life: created by an attack handler, shot (Shoot), then moved every frame by its speed in
/// game time. Leaving the screen ends a plain projectile (at the end of that frame). A bouncing
/// one is put back on the edge and mirrored off it, DEFAULT_BOUNCE_LIMIT times; the exit after
/// that stops the bouncing, and the next exit ends it. The hero's state destroys it when it
/// damages a mob; a touched mob projectile ends it too.
///
/// The screen is the main camera's viewport; without a main camera nothing is off screen.
class HeroRangeAttackColliderHandler : public AttackColliderHandler {
public:
    static constexpr sg::AttackType _ATTACK_TYPE = sg::AttackType::Range;
    static constexpr std::int32_t DEFAULT_BOUNCE_LIMIT = 10;

    sg::AttackType AttackType() const override { return _ATTACK_TYPE; }

    /// Starts the flight from `startTransform`'s rotation at `shootSpeed` units per second.
    void Shoot(platform::SceneObject& startTransform, float shootSpeed);
    void SetBounce(bool value) { _isBounce = value; }
    bool IsBounce() const { return _isBounce; }
    bool IsActive() const { return _isActive; }
    std::int32_t BounceLimit() const { return _bounceLimit; }
    float ShotSpeed() const { return _shotSpeed; }
    float ShotCount() const { return _shotCount; }
    bool IsBounceShot() const { return _isBounceShot; }
    bool IsMultiShot() const { return _isMultiShot; }

protected:
    void Update() override;
    void OnTriggerEnter(platform::Collider2D& other) override;

private:
    void Bounce(bool hitSide, bool hitTopOrBottom);

    bool _isActive = false;
    bool _isBounce = false;
    std::int32_t _bounceLimit = DEFAULT_BOUNCE_LIMIT;
    float _shotSpeed = 0;
    float _shotCount = 3;
    bool _isBounceShot = false;
    bool _isMultiShot = false;
};

}  // namespace sg
