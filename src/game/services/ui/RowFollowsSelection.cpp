// Scrolling a shop row to the card the selection is on.
#include "services/ui/RowFollowsSelection.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace sg {

// Each frame, finds which direct child of the row's content holds the selection and, when that
// card changes, sets the scroll position from its sibling index. The last card is kept while the
// selection is outside the row, so coming back to that same card doesn't scroll.
void RowFollowsSelection::SetScrollRect(platform::ScrollRect* scroll) {
    _scroll = scroll;
}

void RowFollowsSelection::Update() {
    auto* events = GetWorld().FindSystem<platform::EventSystem>();
    platform::ScrollRect* row = _scroll.Get();
    if (!events || !row || !row->Content() || !row->Viewport()) return;
    platform::SceneObject* content = &row->Content()->Object();
    platform::SceneObject* card = events->GetSelected();
    while (card && card->GetTransform().Parent() != content) card = card->GetTransform().Parent();
    if (!card || card == _lastCard.Get()) return;
    _lastCard = card;
    const int count = content->GetTransform().ChildCount();
    // A lone card has nowhere to scroll, and count - 1 would divide by zero. With five cards, the
    // third has index 2 and gives 2 / 4 = 0.5, the middle.
    if (count <= 1) return;
    row->SetHorizontalNormalizedPosition(static_cast<float>(card->GetTransform().SiblingIndex()) /
                                         static_cast<float>(count - 1));
}

}  // namespace sg
