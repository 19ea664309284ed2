// HorizontalOrVerticalLayoutGroup: slot arithmetic along one axis.
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "platform/ui/RectTransform.h"

namespace sg::platform {

namespace {
// Main-axis / cross-axis views of a size.
float Main(Vec2 v, bool vertical) {
    return vertical ? v.y : v.x;
}
float Cross(Vec2 v, bool vertical) {
    return vertical ? v.x : v.y;
}
}  // namespace

Vec2 HorizontalOrVerticalLayoutGroup::PreferredSize() const {
    const auto children = LayoutChildren();
    float main = 0, cross = 0;
    for (auto* c : children) {
        const Vec2 s = ChildSize(*c);
        main += Main(s, _vertical);
        cross = std::max(cross, Cross(s, _vertical));
    }
    // The check matters because size() is unsigned: 0 - 1 would wrap to a huge gap count.
    if (!children.empty()) main += _spacing * static_cast<float>(children.size() - 1);
    const float padX = _padding.left + _padding.right, padY = _padding.top + _padding.bottom;
    return _vertical ? Vec2{cross + padX, main + padY} : Vec2{main + padX, cross + padY};
}

// Measures the children first, then gives each a slot along the main axis and places it inside
// that slot. Main and cross values are swapped back to x and y only when calling PlaceChild.
void HorizontalOrVerticalLayoutGroup::ArrangeChildren() {
    const auto children = LayoutChildren();
    if (children.empty()) return;
    const size_t n = children.size();
    const Vec2 inner = InnerSize();
    const Vec2 f = AnchorFactors(_alignment);
    const float alignMain = _vertical ? f.y : f.x, alignCross = _vertical ? f.x : f.y;
    const bool expandMain = _vertical ? _expandH : _expandW;
    const bool expandCross = _vertical ? _expandW : _expandH;
    const bool controlMain = _vertical ? _controlH : _controlW;
    const bool controlCross = _vertical ? _controlW : _controlH;
    const float innerMain = Main(inner, _vertical), innerCross = Cross(inner, _vertical);

    std::vector<Vec2> sizes(n);
    float total = _spacing * static_cast<float>(n - 1);
    for (size_t i = 0; i < n; ++i) {
        sizes[i] = ChildSize(*children[i]);
        total += Main(sizes[i], _vertical);
    }
    // Children that overflow are not shrunk; spare just stays 0.
    const float spare = std::max(0.f, innerMain - total);
    const float share = expandMain ? spare / static_cast<float>(n) : 0;
    const float used = total + share * static_cast<float>(n);
    // With 300 inside, children of 100 and 50 and a gap of 10, total is 160. Expanding shares the
    // spare 140 as 70 each, so used is 300 and alignment shifts nothing here; without expanding,
    // an alignment of 0.5 starts the row 70 in.
    float pos = (_vertical ? _padding.top : _padding.left) + (innerMain - used) * alignMain;
    for (size_t i = 0; i < n; ++i) {
        const float slotMain = Main(sizes[i], _vertical) + share;
        const float slotCross = expandCross ? innerCross : Cross(sizes[i], _vertical);
        // A controlled child fills its slot; otherwise it keeps its own size and is aligned within
        // the slot. In the example above, the first slot is 170, so an uncontrolled child of 100
        // centred in it sits 35 in.
        const float childMain = controlMain ? slotMain : Main(sizes[i], _vertical);
        const float childCross = controlCross ? slotCross : Cross(sizes[i], _vertical);
        const float mainOffset = pos + (slotMain - childMain) * alignMain;
        const float crossOffset =
            (_vertical ? _padding.left : _padding.top) + (innerCross - childCross) * alignCross;
        if (_vertical)
            PlaceChild(*children[i], crossOffset, mainOffset, {childCross, childMain});
        else
            PlaceChild(*children[i], mainOffset, crossOffset, {childMain, childCross});
        // Advances by the slot, not the child's size, so a smaller child does not pull the next
        // one closer.
        pos += slotMain + _spacing;
    }
}

}  // namespace sg::platform
