// Canvas: scaling, drawing and raycasting of one UI tree.
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"

namespace sg::platform {

namespace {

// Draws one UI tree, finds the graphic under a point and converts between canvas units and screen
// pixels. Enabling registers the canvas with the CanvasSystem and hooks Draw into the RenderSystem
// as an overlay; disabling undoes both. Draw brings the layout up to date and then walks the tree
// with Drawer, while Raycast walks it in the opposite order, so the first hit is the graphic drawn
// last. Both walks skip inactive objects and stop at nested canvases, which handle their own
// trees. The conversions share ScaleFactorFor.
bool HasEnabledMask(const SceneObject& o) {
    bool masked = false;
    o.ForEachComponent<RectMask>([&masked](RectMask* m) { masked = masked || m->Enabled(); });
    return masked;
}

// Rects that do not overlap give a zero width or height, never a negative one. {0, 0, 100, 100}
// with {80, 80, 50, 50} gives {80, 80, 20, 20}.
Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

// State of one drawing walk. `clip` is the intersection of the masks above the current node and
// means something only while `clipping` is true; alpha is passed by value instead, so one branch
// cannot affect its siblings.
struct Drawer {
    UiDrawContext base;
    const SceneObject* root;
    bool clipping = false;
    Rect clip{};

    void Node(const SceneObject& o, float alpha) {
        if (!o.ActiveSelf()) return;
        if (&o != root && o.GetComponent<Canvas>()) return;  // draws itself
        // Applied before the object's own graphics, so a group fades those too. Two nested groups
        // at 0.5 draw their content at 0.25.
        o.ForEachComponent<CanvasGroup>([&alpha](CanvasGroup* g) {
            if (g->Enabled()) alpha *= g->Alpha();
        });
        if (alpha <= 0) return;  // opacities multiply: nothing below can show
        o.ForEachComponent<Graphic>([&](Graphic* g) {
            if (!g->Enabled()) return;
            UiDrawContext ctx{base.device, base.canvas, base.system, alpha};
            g->Draw(ctx);
        });
        // Taken up after the object's own graphics are drawn, so a mask clips its children but not
        // the picture on its own object.
        const bool masked = HasEnabledMask(o);
        const bool wasClipping = clipping;
        const Rect previous = clip;
        if (masked) {
            if (auto* rt = o.GetComponent<RectTransform>()) {
                const Rect r = rt->ScreenRect();
                clip = clipping ? Intersect(clip, r) : r;
                clipping = true;
                // A zero-size clip would read as "no clip" to the device.
                base.device.SetClip(clip.w > 0 && clip.h > 0 ? clip : Rect{-2, -2, 1, 1});
            }
        }
        for (auto* child : o.GetTransform().Children()) Node(*child, alpha);
        if (masked) {
            clip = previous;
            clipping = wasClipping;
            base.device.SetClip(clipping ? clip : Rect{});
        }
    }
};

// Mirrors Drawer::Node backwards: children before the object's own graphics, and later ones before
// earlier ones. A change to the drawing order must be made here too, or clicks will land on
// something other than what is seen on top.
Graphic* RaycastNode(const SceneObject& o, const SceneObject& root, Vec2 p) {
    if (!o.ActiveSelf()) return nullptr;
    if (&o != &root && o.GetComponent<Canvas>()) return nullptr;
    bool blocked = false;
    o.ForEachComponent<CanvasGroup>([&blocked](CanvasGroup* g) {
        // One enabled group that lets raycasts through is enough to drop the object and everything
        // below it.
        blocked = blocked || (g->Enabled() && !g->BlocksRaycasts());
    });
    if (blocked) return nullptr;
    if (HasEnabledMask(o)) {
        auto* rt = o.GetComponent<RectTransform>();
        if (rt && !rt->ContainsScreenPoint(p)) return nullptr;
    }
    const auto& children = o.GetTransform().Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (Graphic* hit = RaycastNode(**it, root, p)) return hit;
    auto graphics = o.GetComponents<Graphic>();
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it)
        if ((*it)->Enabled() && (*it)->RaycastTarget() && (*it)->HitTest(p)) return *it;
    return nullptr;
}

}  // namespace

// Both registrations depend on the order: the overlay takes it when added, and the CanvasSystem
// sorts again only after a canvas is newly registered. An active canvas is therefore taken out and
// put back; an inactive one just stores the value for its next OnEnable.
void Canvas::SetSortOrder(int order) {
    if (order == _sortOrder) return;
    _sortOrder = order;
    if (IsActiveAndEnabled()) {
        OnDisable();
        OnEnable();
    }
}

// Can be called repeatedly: a non-zero handle means it is already attached. The CanvasSystem calls
// it every Late phase, so a canvas enabled before the RenderSystem existed is hooked up later.
void Canvas::AttachOverlay() {
    if (_overlay != 0 || !IsActiveAndEnabled()) return;
    if (auto* rs = GetWorld().FindSystem<RenderSystem>())
        _overlay = rs->AddOverlay(_sortOrder, [this](IRenderDevice& d) { Draw(d); });
}

float Canvas::ComputeScaleFactor(Vec2 screen, Vec2 reference, float match) {
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
    // Blending in log space makes opposite ratios cancel: a screen twice as wide and half as high
    // as the reference gives logs 1 and -1, so a match of 0.5 yields scale 1, where a plain
    // average would give 1.25.
    const float logW = std::log2(screen.x / reference.x);
    const float logH = std::log2(screen.y / reference.y);
    return std::exp2(logW + (logH - logW) * match);
}

float Canvas::ComputeExpandScaleFactor(Vec2 screen, Vec2 reference) {
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
    return std::min(screen.x / reference.x, screen.y / reference.y);
}

Rect Canvas::ScreenRect() const {
    if (auto* sys = GetWorld().FindSystem<CanvasSystem>()) return sys->ScreenRect();
    return {0, 0, kDefaultReference.x, kDefaultReference.y};
}

Vec2 Canvas::ScreenSize() const {
    const Rect r = ScreenRect();
    return {r.w, r.h};
}

// The conversions below look the screen up once: it is the renderer's viewport, asked of
// the world's systems, and rect arithmetic asks for it per rect.
float Canvas::ScaleFactorFor(const Rect& screen) const {
    if (_mode == CanvasScaleMode::ConstantPixelSize) return _constantScale;
    Vec2 reference = _reference;
    // A reference that is already portrait or square is left alone, and a square screen does not
    // turn it.
    if (_turns && screen.h > screen.w && reference.x > reference.y)
        reference = {reference.y, reference.x};
    if (_mode == CanvasScaleMode::Expand)
        return ComputeExpandScaleFactor({screen.w, screen.h}, reference);
    return ComputeScaleFactor({screen.w, screen.h}, reference, _match);
}

float Canvas::ScaleFactor() const {
    return ScaleFactorFor(ScreenRect());
}

Vec2 Canvas::Size() const {
    const Rect scr = ScreenRect();
    return Vec2{scr.w, scr.h} / ScaleFactorFor(scr);
}

// Flips y as well as scaling. On a 1280x720 screen at the origin with scale 2/3, canvas point
// (300, 150) becomes (200, 620); ScreenToCanvas takes it back.
Vec2 Canvas::CanvasToScreen(Vec2 p) const {
    const Rect scr = ScreenRect();
    const float s = ScaleFactorFor(scr);
    return {scr.x + p.x * s, scr.y + scr.h - p.y * s};
}

Vec2 Canvas::ScreenToCanvas(Vec2 p) const {
    const Rect scr = ScreenRect();
    const float s = ScaleFactorFor(scr);
    return {(p.x - scr.x) / s, (scr.y + scr.h - p.y) / s};
}

Rect Canvas::CanvasToScreen(const Rect& r) const {
    const Rect scr = ScreenRect();
    const float s = ScaleFactorFor(scr);
    // The screen rect starts at its top edge, hence r.y + r.h: at scale 2/3 on 1280x720, {300,
    // 150, 60, 30} becomes {200, 600, 40, 20}.
    return {scr.x + r.x * s, scr.y + scr.h - (r.y + r.h) * s, r.w * s, r.h * s};
}

void Canvas::Draw(IRenderDevice& device) {
    if (!IsActiveAndEnabled()) return;
    auto& sys = GetWorld().System<CanvasSystem>();
    // Catches changes made since the Late phase layout; it returns early when neither the tree nor
    // the screen has changed.
    sys.UpdateLayout(*this);
    // The canvas's own object is passed as root so that the nested-canvas test does not stop the
    // walk at once. Alpha starts at 1, so groups above a nested canvas do not fade it.
    Drawer d{UiDrawContext{device, *this, sys, 1}, &Object()};
    d.Node(Object(), 1);
}

Graphic* Canvas::Raycast(Vec2 screenPoint) const {
    if (!IsActiveAndEnabled()) return nullptr;
    return RaycastNode(Object(), Object(), screenPoint);
}

void Canvas::OnEnable() {
    GetWorld().System<CanvasSystem>().Register(this);
    AttachOverlay();
}

// The overlay callback captures `this`, so it must be removed before the canvas goes away. The
// handle is cleared even if the RenderSystem is already gone, which lets AttachOverlay register
// again later.
void Canvas::OnDisable() {
    if (auto* sys = GetWorld().FindSystem<CanvasSystem>()) sys->Unregister(this);
    if (_overlay != 0) {
        if (auto* rs = GetWorld().FindSystem<RenderSystem>()) rs->RemoveOverlay(_overlay);
        _overlay = 0;
    }
}

}  // namespace sg::platform
