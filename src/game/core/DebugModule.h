// Marks a scene object as part of the development tools.
#pragma once

#include "platform/engine/Component.h"

namespace sg {

/// No fields and no behaviour: development builds and tools find their panels by this marker.
class DebugModule : public platform::Component {};

}  // namespace sg
