// Base of the hero's and the mobs' movers: the direction a unit attacks in and the side it faces.
#pragma once

#include "platform/engine/Component.h"
#include "units/AttackDirection.h"
#include "units/Side.h"

namespace sg {

/// No behaviour of its own. Facing right is the default until the scene or a mover says
/// otherwise (the side has no neutral value).
class UnitMover : public platform::Component {
public:
    sg::AttackDirection AttackDirection() const { return _attackDirection; }
    void SetAttackDirection(sg::AttackDirection value) { _attackDirection = value; }
    sg::Side MovementSide() const { return _movementSide; }
    void SetMovementSide(sg::Side value) { _movementSide = value; }

protected:
    sg::AttackDirection _attackDirection = sg::AttackDirection::RightDown;
    sg::Side _movementSide = sg::Side::Right;
};

}  // namespace sg
