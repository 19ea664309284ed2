// Names of the two input axes.
#pragma once

#include <string_view>

#include "platform/engine/Component.h"

namespace sg {

// Hands out two fixed axis names through static constexpr accessors, so they can be read at
// compile time and without an Axis instance.
class Axis : public platform::Component {
public:
    static constexpr std::string_view Horizontal() { return _horizontal; }
    static constexpr std::string_view Vertical() { return _vertical; }

private:
    static constexpr std::string_view _horizontal = "Horizontal";
    static constexpr std::string_view _vertical = "Vertical";
};

}  // namespace sg
