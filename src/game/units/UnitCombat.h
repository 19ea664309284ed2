// Abstract base of the mobs' combat components.
#pragma once

#include "platform/engine/Component.h"

namespace sg {

class UnitCombat : public platform::Component {
public:
    ~UnitCombat() override = 0;
};

inline UnitCombat::~UnitCombat() = default;

}  // namespace sg
