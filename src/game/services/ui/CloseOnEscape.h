// A window that Escape closes, as its Close button does.
#pragma once

#include "platform/engine/Component.h"

namespace sg {

/// On the root of a window: the frame Escape is pressed while the window is open, its object is
/// destroyed, the same as its Close button does.
class CloseOnEscape : public platform::Component {
protected:
    void Update() override;
};

}  // namespace sg
