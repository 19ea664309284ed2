// RectTransform: the rectangle of a UI object inside its parent's rectangle, from anchors, pivot,
// anchored position and size delta, as the common engine defines them:
//   anchor rect  = the parent rect's points at anchorMin and anchorMax
//   size         = anchor rect size + sizeDelta
//   pivot point  = lerp(anchorMin point, anchorMax point, pivot) + anchoredPosition
// The object's Transform localScale scales the rect about its pivot (and its children with it);
// Transform position and rotation are not used by UI objects. The parent is the SceneObject
// parent's RectTransform; an object with a Canvas is a root filling the canvas. All values are
// canvas units with y up.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace sg::platform {

class Canvas;

class RectTransform : public Component {
public:
    Vec2 AnchorMin() const { return _anchorMin; }
    Vec2 AnchorMax() const { return _anchorMax; }
    Vec2 Pivot() const { return _pivot; }
    Vec2 AnchoredPosition() const { return _anchoredPosition; }
    Vec2 SizeDelta() const { return _sizeDelta; }
    // Setters report real changes only: layout groups set the same values every pass, and the
    // canvas system skips laying out a canvas whose tree reported nothing.
    void SetAnchorMin(Vec2 v) { Assign(_anchorMin, v); }
    void SetAnchorMax(Vec2 v) { Assign(_anchorMax, v); }
    void SetAnchors(Vec2 min, Vec2 max) {
        Assign(_anchorMin, min);
        Assign(_anchorMax, max);
    }
    void SetPivot(Vec2 v) { Assign(_pivot, v); }
    void SetAnchoredPosition(Vec2 v) { Assign(_anchoredPosition, v); }
    void SetSizeDelta(Vec2 v) { Assign(_sizeDelta, v); }
    /// Anchors at 0..1 and zero offsets: the rect fills its parent.
    void Stretch();

    /// Rect relative to the pivot, unscaled (x, y = lower-left corner).
    Rect LocalRect() const;
    Vec2 Size() const {
        const Rect r = LocalRect();
        return {r.w, r.h};
    }
    /// Sets the size keeping the anchors (changes sizeDelta only).
    void SetSize(Vec2 size);

    /// The rect in canvas units, scale applied.
    Rect CanvasRect() const;
    /// The rect in screen pixels (top-left origin, y down).
    Rect ScreenRect() const;
    /// Product of the localScale of this object and its UI ancestors.
    Vec2 CanvasScale() const;
    /// Product of the localScale of the UI ancestors only.
    Vec2 ParentCanvasScale() const;
    Canvas* GetCanvas() const;
    RectTransform* ParentRect() const;

    bool ContainsScreenPoint(Vec2 screenPoint) const;
    /// A screen point in this rect's pivot space (unscaled units, y up).
    Vec2 ScreenToLocal(Vec2 screenPoint) const;

    /// Where the pivot sits in canvas space and how big one local unit is there.
    struct Frame {
        Vec2 origin{};
        Vec2 scale{1, 1};
        Rect local{};
    };
    Frame ComputeFrame() const;

private:
    void Assign(Vec2& field, Vec2 v) {
        if (field == v) return;
        field = v;
        MarkTreeChanged();
    }

    Vec2 _anchorMin{0.5f, 0.5f};
    Vec2 _anchorMax{0.5f, 0.5f};
    Vec2 _pivot{0.5f, 0.5f};
    Vec2 _anchoredPosition{};
    Vec2 _sizeDelta{100, 100};
};

}  // namespace sg::platform
