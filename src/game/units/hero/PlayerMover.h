// The hero's mover: the hero never walks, it only turns to face the side it strikes.
#pragma once

#include "units/Side.h"
#include "units/UnitMover.h"

namespace sg {

class PlayerMover : public UnitMover {
public:
    void LookAt(Side side) { SetMovementSide(side); }
};

}  // namespace sg
