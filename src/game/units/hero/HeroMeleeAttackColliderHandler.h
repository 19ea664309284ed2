// The hero's melee swing: a short-lived trigger that reports everything it touches.
#pragma once

#include "units/hero/AttackColliderHandler.h"

namespace sg {

/// Lives 0.125 s from its first frame, whatever its template says; every collider that enters
/// it meanwhile raises one HeroCollisionEvent (a touched mob projectile is reflected, the swing
/// ends, and the touch is still reported).
class HeroMeleeAttackColliderHandler : public AttackColliderHandler {
public:
    static constexpr sg::AttackType _ATTACK_TYPE = sg::AttackType::Melee;
    static constexpr float LIFE_TIME = 0.125f;

    sg::AttackType AttackType() const override { return _ATTACK_TYPE; }

protected:
    void Start() override;
    void OnTriggerEnter(platform::Collider2D& other) override;
};

}  // namespace sg
