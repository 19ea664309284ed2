// Keeps the selected control of a scroll view in sight: keyboard and gamepad players move the
// selection along a row wider than the screen, and the row follows.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace sg::platform {
class ScrollRect;
class SceneObject;
}  // namespace sg::platform

namespace sg {

/// When the selection moves to a control inside the scroll view's content that reaches past an
/// edge of the viewport on an axis the view scrolls on, the content moves just far enough (plus
/// a margin) to show it whole. It follows the selection, not the view: once the control was
/// brought into sight, the wheel or a drag may take it out again, and the view stays where the
/// player puts it until the selection moves on. Nothing happens while the player drags the row.
class ScrollToSelection : public platform::Component {
public:
    static constexpr float MARGIN = 24.0f;

    void SetScrollRect(platform::ScrollRect* scroll);

protected:
    void Update() override;

private:
    platform::Ref<platform::Component> _scroll;
    /// The control last brought into sight (or found in sight).
    platform::Ref<platform::SceneObject> _shown;
};

}  // namespace sg
