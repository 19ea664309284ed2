// Keeps the selected control of a scroll view in sight: keyboard and gamepad players move the
// selection along a row wider than the screen, and the row follows.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace sg::platform {
class ScrollRect;
}

namespace sg {

/// Every frame, when the selected control lies inside the scroll view's content and reaches past
/// an edge of the viewport on an axis the view scrolls on, the content moves just far enough
/// (plus a margin) to show it whole. Nothing happens while the player drags the row.
class ScrollToSelection : public platform::Component {
public:
    static constexpr float MARGIN = 24.0f;

    void SetScrollRect(platform::ScrollRect* scroll);

protected:
    void Update() override;

private:
    platform::Ref<platform::Component> _scroll;
};

}  // namespace sg
