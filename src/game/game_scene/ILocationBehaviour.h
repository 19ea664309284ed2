// A location as the rest of the game sees it: its content asset, and entering and leaving it.
#pragma once

#include "game_scene/IBehaviour.h"

namespace sg {

class LocationData;

class ILocationBehaviour : public IBehaviour {
public:
    virtual const sg::LocationData& LocationData() const = 0;
};

}  // namespace sg
