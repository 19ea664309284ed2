// LayoutGroup: child collection, placement and content fitting shared by the layouts.
#include "platform/ui/LayoutGroup.h"

#include "platform/engine/SceneObject.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"

namespace sg::platform {

// Measures and positions the children of one layout object. LayoutChildren picks them, ChildSize
// gives the size a child asks for, InnerSize the room left inside the padding, and PlaceChild
// writes the result into a child's rect. FitToContent works the other way: it resizes this
// object's own rect to what the subclass returns from PreferredSize.
std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    for (auto* child : Object().GetTransform().Children()) {
        if (!child->ActiveSelf()) continue;
        auto* rt = child->GetComponent<RectTransform>();
        if (!rt) continue;
        if (auto* le = child->GetComponent<LayoutElement>(); le && le->IgnoreLayout()) continue;
        out.push_back(rt);
    }
    return out;
}

Vec2 LayoutGroup::ChildSize(const RectTransform& child) {
    Vec2 s = child.Size();
    if (auto* le = child.Object().GetComponent<LayoutElement>()) {
        if (le->PreferredSize().x >= 0) s.x = le->PreferredSize().x;
        if (le->PreferredSize().y >= 0) s.y = le->PreferredSize().y;
    }
    return s;
}

void LayoutGroup::PlaceChild(RectTransform& child, float x, float y, Vec2 size) const {
    child.SetAnchors({0, 1}, {0, 1});
    // With both anchors on one point the anchor span is zero, so the size delta is the whole size.
    child.SetSizeDelta(size);
    const Vec2 pivot = child.Pivot();
    // The pivot is what gets positioned, and y is negated because layout counts down while rects
    // count up: a 100x40 child with pivot (0.5, 0.5) placed at (10, 20) gets (60, -40).
    child.SetAnchoredPosition({x + pivot.x * size.x, -(y + (1 - pivot.y) * size.y)});
}

Vec2 LayoutGroup::InnerSize() const {
    auto* rt = Object().GetComponent<RectTransform>();
    const Vec2 s = rt ? rt->Size() : Vec2{};
    return {s.x - _padding.left - _padding.right, s.y - _padding.top - _padding.bottom};
}

void LayoutGroup::FitToContent() {
    if (!_fitX && !_fitY) return;
    auto* rt = Object().GetComponent<RectTransform>();
    if (!rt) return;
    const Vec2 preferred = PreferredSize();
    Vec2 size = rt->Size();
    if (_fitX) size.x = preferred.x;
    if (_fitY) size.y = preferred.y;
    rt->SetSize(size);
}

}  // namespace sg::platform
