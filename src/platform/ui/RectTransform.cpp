// RectTransform: rect arithmetic through the hierarchy.
#include "platform/ui/RectTransform.h"

#include <cmath>

#include "platform/engine/SceneObject.h"
#include "platform/ui/Canvas.h"

namespace sg::platform {

namespace {

// A negative scale yields a negative width or height. The corner moves so that the same area is
// kept: x 10, w -4 becomes x 6, w 4.
Rect Normalized(Rect r) {
    if (r.w < 0) {
        r.x += r.w;
        r.w = -r.w;
    }
    if (r.h < 0) {
        r.y += r.h;
        r.h = -r.h;
    }
    return r;
}

// Frame of the rect a child of `o` lays itself out in.
RectTransform::Frame ParentFrameOf(const SceneObject& self) {
    // The parent's RectTransform is asked first. Without a parent, or with one that has neither
    // component, the default frame applies: an empty rect at the origin with scale 1.
    SceneObject* parent = self.GetTransform().Parent();
    if (!parent) return {};
    if (auto* rt = parent->GetComponent<RectTransform>()) return rt->ComputeFrame();
    if (auto* canvas = parent->GetComponent<Canvas>()) {
        const Vec2 s = canvas->Size();
        return {{0, 0}, {1, 1}, {0, 0, s.x, s.y}};
    }
    return {};
}

}  // namespace

void RectTransform::Stretch() {
    Assign(_anchorMin, {0, 0});
    Assign(_anchorMax, {1, 1});
    Assign(_anchoredPosition, {});
    Assign(_sizeDelta, {});
}

// Recurses through ParentFrameOf up to the canvas and caches nothing, so each call costs one step
// per ancestor and sees every change at once.
RectTransform::Frame RectTransform::ComputeFrame() const {
    // A canvas root ignores its own anchors, pivot and localScale; its origin is the canvas's
    // lower-left corner.
    if (auto* canvas = Object().GetComponent<Canvas>()) {
        const Vec2 s = canvas->Size();
        return {{0, 0}, {1, 1}, {0, 0, s.x, s.y}};
    }
    const Frame parent = ParentFrameOf(Object());
    const Vec2 pmin{parent.local.x, parent.local.y};
    const Vec2 psize{parent.local.w, parent.local.h};
    const Vec2 amin{pmin.x + psize.x * _anchorMin.x, pmin.y + psize.y * _anchorMin.y};
    const Vec2 amax{pmin.x + psize.x * _anchorMax.x, pmin.y + psize.y * _anchorMax.y};
    // In a parent 400 wide, anchors 0 and 1 with sizeDelta -20 give a width of 380.
    const Vec2 size = amax - amin + _sizeDelta;
    const Vec2 pivotPoint{amin.x + (amax.x - amin.x) * _pivot.x + _anchoredPosition.x,
                          amin.y + (amax.y - amin.y) * _pivot.y + _anchoredPosition.y};
    const Vec3 ls = GetTransform().LocalScale();
    Frame f;
    // Only the parent's scale moves the pivot point. The object's own scale goes into f.scale
    // alone, so scaling leaves its pivot in place.
    f.origin = {parent.origin.x + parent.scale.x * pivotPoint.x,
                parent.origin.y + parent.scale.y * pivotPoint.y};
    f.scale = {parent.scale.x * ls.x, parent.scale.y * ls.y};
    f.local = {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
    return f;
}

Rect RectTransform::LocalRect() const {
    return ComputeFrame().local;
}

void RectTransform::SetSize(Vec2 size) {
    const Vec2 current = Size();
    // The anchor span is constant here, so the size difference carries over to sizeDelta. With a
    // span of 400 and sizeDelta -20 the size is 380; asking for 300 gives -20 + (300 - 380) =
    // -100.
    Assign(_sizeDelta, _sizeDelta + (size - current));
}

Rect RectTransform::CanvasRect() const {
    const Frame f = ComputeFrame();
    return Normalized({f.origin.x + f.scale.x * f.local.x, f.origin.y + f.scale.y * f.local.y,
                       f.scale.x * f.local.w, f.scale.y * f.local.h});
}

Rect RectTransform::ScreenRect() const {
    const Rect r = CanvasRect();
    // Without a canvas there is no conversion, and the result stays in canvas units.
    if (auto* canvas = GetCanvas()) return canvas->CanvasToScreen(r);
    return r;
}

Vec2 RectTransform::CanvasScale() const {
    return ComputeFrame().scale;
}

Vec2 RectTransform::ParentCanvasScale() const {
    if (Object().GetComponent<Canvas>()) return {1, 1};
    return ParentFrameOf(Object()).scale;
}

Canvas* RectTransform::GetCanvas() const {
    return Object().GetComponentInParent<Canvas>();
}

RectTransform* RectTransform::ParentRect() const {
    SceneObject* parent = GetTransform().Parent();
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

bool RectTransform::ContainsScreenPoint(Vec2 screenPoint) const {
    return ScreenRect().Contains(screenPoint);
}

Vec2 RectTransform::ScreenToLocal(Vec2 screenPoint) const {
    Vec2 c = screenPoint;
    if (auto* canvas = GetCanvas()) c = canvas->ScreenToCanvas(screenPoint);
    const Frame f = ComputeFrame();
    // A zero scale cannot be inverted, so that axis reports 0, the pivot.
    return {f.scale.x != 0 ? (c.x - f.origin.x) / f.scale.x : 0,
            f.scale.y != 0 ? (c.y - f.origin.y) / f.scale.y : 0};
}

}  // namespace sg::platform
