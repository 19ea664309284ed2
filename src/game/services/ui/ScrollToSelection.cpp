// Keeping the selected control of a scroll view in sight.
#include "services/ui/ScrollToSelection.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace sg {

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
    float dx = 0;
    if (shown.x < view.x)
        dx = view.x - shown.x;
    else if (shown.x + shown.w > view.x + view.w)
        dx = (view.x + view.w) - (shown.x + shown.w);
    if (dx == 0) return;
    const auto* canvas = Object().GetComponentInParent<platform::Canvas>();
    const float scale = canvas && canvas->ScaleFactor() > 0 ? canvas->ScaleFactor() : 1.0f;
    const float margin = dx > 0 ? MARGIN : -MARGIN;
    scroll->StopMovement();
    content->SetAnchoredPosition(content->AnchoredPosition() +
                                 platform::Vec2{dx / scale + margin, 0});
}

}  // namespace sg
