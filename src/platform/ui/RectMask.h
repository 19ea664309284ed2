// RectMask: clips the drawing of its object's subtree to its rect and rejects pointer hits
// outside it (the viewport of a scroll view).
#pragma once

#include "platform/engine/Component.h"

namespace sg::platform {

class RectMask : public Component {};

}  // namespace sg::platform
