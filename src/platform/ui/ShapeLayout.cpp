// Landscape and portrait placements and the safe insets of a canvas's controls.
#include "platform/ui/ShapeLayout.h"

#include "platform/engine/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace sg::platform {

// Reads the rect as it stands, including any inset that Place has already added. Take it before
// the layout has moved the rect, or registering the result would add the inset a second time.
ShapeLayout::Placement ShapeLayout::Placement::Of(const RectTransform& rect) {
    return {rect.AnchorMin(), rect.AnchorMax(), rect.Pivot(), rect.AnchoredPosition(),
            rect.SizeDelta()};
}

void ShapeLayout::Add(RectTransform& rect, Placement landscape, std::optional<Placement> portrait) {
    _controls.push_back({Ref<RectTransform>(&rect), landscape, portrait.value_or(landscape)});
    // Nothing moves yet; clearing the flag makes the next Update apply the layout even though the
    // screen size is unchanged.
    _applied = false;
}

void ShapeLayout::AddInside(RectTransform& rect, Placement landscape,
                            std::optional<Placement> portrait) {
    _controls.push_back(
        {Ref<RectTransform>(&rect), landscape, portrait.value_or(landscape), false});
    _applied = false;
}

void ShapeLayout::AddGrid(GridLayoutGroup& grid, GridConstraint landscape, int landscapeCount,
                          GridConstraint portrait, int portraitCount) {
    _grids.push_back(
        {Ref<GridLayoutGroup>(&grid), landscape, portrait, landscapeCount, portraitCount});
    _applied = false;
}

void ShapeLayout::AddScroll(ScrollRect& scroll, ScrollAxes landscape, ScrollAxes portrait) {
    _scrolls.push_back({Ref<ScrollRect>(&scroll), landscape, portrait});
    _applied = false;
}

ShapeLayout::Insets ShapeLayout::AllowanceFor(float width, float height) {
    Insets insets;
    if (width <= 0 || height <= 0) return insets;
    // The comparisons are strict and at most one of them can hold. 2400 x 1080 gives 96 pixels at
    // the left and right, 1080 x 2400 gives 96 at the top and bottom, and exactly 2:1 gives none.
    if (width > 2 * height) insets.left = insets.right = 0.04f * width;
    if (height > 2 * width) insets.top = insets.bottom = 0.04f * height;
    return insets;
}

void ShapeLayout::Start() {
    Apply();
}

void ShapeLayout::Update() {
    const auto* rect = Object().GetComponent<RectTransform>();
    const Canvas* canvas = rect ? rect->GetCanvas() : Object().GetComponentInParent<Canvas>();
    if (!canvas) return;
    const Rect screen = canvas->ScreenRect();
    // Only width and height are compared, so a screen rect that merely shifts its origin does not
    // trigger a new layout.
    if (_applied && screen.w == _screen.w && screen.h == _screen.h) return;
    Apply();
}

void ShapeLayout::Apply() {
    const auto* rect = Object().GetComponent<RectTransform>();
    const Canvas* canvas = rect ? rect->GetCanvas() : Object().GetComponentInParent<Canvas>();
    if (!canvas) return;
    _screen = canvas->ScreenRect();
    // A square screen counts as landscape.
    _portrait = _screen.h > _screen.w;
    // Platform insets replace the allowance as a whole, so reported zeros mean no inset even on a
    // very wide screen.
    const Insets pixels = _platformInsets.value_or(AllowanceFor(_screen.w, _screen.h));
    // Insets arrive in pixels while placements are in canvas units: 96 pixels at a scale factor of
    // 2 become 48 units. A factor of zero or less is treated as 1, which avoids the division by
    // zero.
    const float scale = canvas->ScaleFactor() > 0 ? canvas->ScaleFactor() : 1;
    _insets = {pixels.left / scale, pixels.right / scale, pixels.bottom / scale,
               pixels.top / scale};
    for (const Control& control : _controls)
        if (RectTransform* target = control.rect.Get())
            Place(*target, _portrait ? control.portrait : control.landscape, control.atScreenEdges);
    for (const Grid& entry : _grids)
        if (GridLayoutGroup* grid = entry.grid.Get()) {
            grid->SetConstraint(_portrait ? entry.portrait : entry.landscape);
            grid->SetConstraintCount(_portrait ? entry.portraitCount : entry.landscapeCount);
        }
    for (const Scroll& entry : _scrolls)
        if (ScrollRect* scroll = entry.scroll.Get()) {
            const ScrollAxes& axes = _portrait ? entry.portrait : entry.landscape;
            // Stops a glide begun on the old shape from carrying on once the axes have changed.
            scroll->StopMovement();
            scroll->SetHorizontal(axes.horizontal);
            scroll->SetVertical(axes.vertical);
        }
    // Reached only when a canvas was found; until then the flag stays false and Update tries again
    // each frame.
    _applied = true;
}

void ShapeLayout::Place(RectTransform& rect, const Placement& p, bool atScreenEdges) const {
    // Starts from the stored placement, not from the rect's current values, so applying repeatedly
    // never piles up insets.
    Vec2 at = p.anchoredPosition;
    Vec2 size = p.sizeDelta;
    const Insets insets = atScreenEdges ? _insets : Insets{};
    // A control held at one edge moves off it by the inset; a control stretched to an edge
    // gives up the inset there, so it spans the safe part.
    auto keepOff = [](float anchorMin, float anchorMax, float pivot, float low, float high,
                      float& position, float& extent) {
        // Held at a single point: with an inset of 48, position 10 at the low edge becomes 58 and
        // -10 at the high edge becomes -58. Anchors between the edges, such as 0.5, are left as
        // they are.
        if (anchorMin == anchorMax) {
            if (anchorMin == 0) position += low;
            if (anchorMin == 1) position -= high;
            return;
        }
        const float cutLow = anchorMin == 0 ? low : 0;
        const float cutHigh = anchorMax == 1 ? high : 0;
        extent -= cutLow + cutHigh;
        // The position belongs to the pivot, so it must shift for each cut to move only its own
        // edge. With pivot 0.5, a cut of 48 at the low side alone shrinks the extent by 48 and
        // moves the position by 24, leaving the high edge in place; equal cuts on both sides
        // cancel out.
        position += cutLow * (1 - pivot) - cutHigh * pivot;
    };
    keepOff(p.anchorMin.x, p.anchorMax.x, p.pivot.x, insets.left, insets.right, at.x, size.x);
    // Anchor y 0 is the bottom of the parent, so the bottom inset is the low one.
    keepOff(p.anchorMin.y, p.anchorMax.y, p.pivot.y, insets.bottom, insets.top, at.y, size.y);
    rect.SetAnchors(p.anchorMin, p.anchorMax);
    rect.SetPivot(p.pivot);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(at);
}

}  // namespace sg::platform
