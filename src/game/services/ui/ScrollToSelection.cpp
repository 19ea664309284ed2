// Keeping the selected control of a scroll view in sight.
#include "services/ui/ScrollToSelection.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace sg {

// Compares the selected control's screen rectangle with the viewport's and shifts the content by
// the overlap. A selection is handled once: _shown records it, even if it needed no shift. During
// a drag Update returns before recording, so a selection made meanwhile is dealt with when the
// drag ends.
void ScrollToSelection::SetScrollRect(platform::ScrollRect* scroll) {
    _scroll = scroll;
}

void ScrollToSelection::Update() {
    auto* scroll = static_cast<platform::ScrollRect*>(_scroll.Get());
    auto* events = GetWorld().FindSystem<platform::EventSystem>();
    if (!scroll || !events || scroll->IsDragging()) return;
    platform::RectTransform* content = scroll->Content();
    platform::RectTransform* viewport = scroll->Viewport();
    platform::SceneObject* selected = events->GetSelected();
    if (!content || !viewport || !selected || selected == _shown.Get()) return;
    bool inside = false;
    for (platform::SceneObject* o = selected; o && !inside; o = o->GetTransform().Parent())
        inside = o == &content->Object();
    const auto* item = selected->GetComponent<platform::RectTransform>();
    if (!inside || !item) return;
    _shown = selected;
    const platform::Rect view = viewport->ScreenRect();
    const platform::Rect shown = item->ScreenRect();
    // How far the item must move on the screen (pixels, y down) to be seen whole.
    auto into = [](float low, float size, float viewLow, float viewSize) {
        // The low edge is tested first, so an item that sticks out on both sides is aligned by its
        // left or top edge.
        if (low < viewLow) return viewLow - low;
        if (low + size > viewLow + viewSize) return (viewLow + viewSize) - (low + size);
        return 0.0f;
    };
    const float dx = scroll->Horizontal() ? into(shown.x, shown.w, view.x, view.w) : 0;
    const float dy = scroll->Vertical() ? into(shown.y, shown.h, view.y, view.h) : 0;
    if (dx == 0 && dy == 0) return;
    const auto* canvas = Object().GetComponentInParent<platform::Canvas>();
    // Screen pixels are divided by the canvas scale to get canvas units. For a view from 0 to 800
    // and an item from 780 to 880, dx is -80; at scale 2 that is -40, and the margin makes it -64.
    const float scale = canvas && canvas->ScaleFactor() > 0 ? canvas->ScaleFactor() : 1.0f;
    auto margin = [](float d) { return d > 0 ? MARGIN : (d < 0 ? -MARGIN : 0.0f); };
    // Leftover scrolling speed would otherwise carry the content on from the new position.
    scroll->StopMovement();
    // Canvas y runs up, screen y down.
    content->SetAnchoredPosition(
        content->AnchoredPosition() +
        platform::Vec2{dx / scale + margin(dx), -(dy / scale + margin(dy))});
}

}  // namespace sg
