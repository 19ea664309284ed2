// Landscape and portrait placements and the safe insets of a canvas's controls.
#include "platform/ui/ShapeLayout.h"

#include "platform/engine/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace sg::platform {

ShapeLayout::Placement ShapeLayout::Placement::Of(const RectTransform& rect) {
    return {rect.AnchorMin(), rect.AnchorMax(), rect.Pivot(), rect.AnchoredPosition(),
            rect.SizeDelta()};
}

void ShapeLayout::Add(RectTransform& rect, Placement landscape, std::optional<Placement> portrait) {
    _controls.push_back({Ref<RectTransform>(&rect), landscape, portrait.value_or(landscape)});
    _applied = false;
}

void ShapeLayout::AddGrid(GridLayoutGroup& grid, GridConstraint landscape, int landscapeCount,
                          GridConstraint portrait, int portraitCount) {
    _grids.push_back(
        {Ref<GridLayoutGroup>(&grid), landscape, portrait, landscapeCount, portraitCount});
    _applied = false;
}

ShapeLayout::Insets ShapeLayout::AllowanceFor(float width, float height) {
    Insets insets;
    if (width <= 0 || height <= 0) return insets;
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
    if (_applied && screen.w == _screen.w && screen.h == _screen.h) return;
    Apply();
}

void ShapeLayout::Apply() {
    const auto* rect = Object().GetComponent<RectTransform>();
    const Canvas* canvas = rect ? rect->GetCanvas() : Object().GetComponentInParent<Canvas>();
    if (!canvas) return;
    _screen = canvas->ScreenRect();
    _portrait = _screen.h > _screen.w;
    const Insets pixels = _platformInsets.value_or(AllowanceFor(_screen.w, _screen.h));
    const float scale = canvas->ScaleFactor() > 0 ? canvas->ScaleFactor() : 1;
    _insets = {pixels.left / scale, pixels.right / scale, pixels.bottom / scale,
               pixels.top / scale};
    for (const Control& control : _controls)
        if (RectTransform* target = control.rect.Get())
            Place(*target, _portrait ? control.portrait : control.landscape);
    for (const Grid& entry : _grids)
        if (GridLayoutGroup* grid = entry.grid.Get()) {
            grid->SetConstraint(_portrait ? entry.portrait : entry.landscape);
            grid->SetConstraintCount(_portrait ? entry.portraitCount : entry.landscapeCount);
        }
    _applied = true;
}

bool ShapeLayout::OnScreenEdge(const RectTransform& rect) const {
    for (const SceneObject* parent = rect.Object().GetTransform().Parent(); parent;
         parent = parent->GetTransform().Parent()) {
        if (parent == &Object()) return true;
        const auto* r = parent->GetComponent<RectTransform>();
        const bool fills = r && r->AnchorMin() == Vec2{0, 0} && r->AnchorMax() == Vec2{1, 1} &&
                           r->SizeDelta() == Vec2{0, 0} && r->AnchoredPosition() == Vec2{0, 0};
        if (!fills) return false;
    }
    return false;
}

void ShapeLayout::Place(RectTransform& rect, const Placement& p) const {
    Vec2 at = p.anchoredPosition;
    // Only a control held at one edge keeps off it; a stretched one spans the safe part. A
    // control inside a panel keeps to the panel's edge, which is the panel's own business.
    if (!OnScreenEdge(rect)) {
        rect.SetAnchors(p.anchorMin, p.anchorMax);
        rect.SetPivot(p.pivot);
        rect.SetSizeDelta(p.sizeDelta);
        rect.SetAnchoredPosition(at);
        return;
    }
    if (p.anchorMin.x == p.anchorMax.x) {
        if (p.anchorMin.x == 0) at.x += _insets.left;
        if (p.anchorMin.x == 1) at.x -= _insets.right;
    }
    if (p.anchorMin.y == p.anchorMax.y) {
        if (p.anchorMin.y == 0) at.y += _insets.bottom;
        if (p.anchorMin.y == 1) at.y -= _insets.top;
    }
    rect.SetAnchors(p.anchorMin, p.anchorMax);
    rect.SetPivot(p.pivot);
    rect.SetSizeDelta(p.sizeDelta);
    rect.SetAnchoredPosition(at);
}

}  // namespace sg::platform
