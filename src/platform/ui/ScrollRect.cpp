// ScrollRect: drag, bounds, elasticity and inertia.
#include "platform/ui/ScrollRect.h"

#include <cmath>

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace sg::platform {

namespace {

// Axis 0 is x and 1 is y throughout, which lets one loop handle both directions. This overload
// returns a reference so that callers can write to the component.
float& Axis(Vec2& v, int a) {
    return a == 0 ? v.x : v.y;
}
float Axis(const Vec2& v, int a) {
    return a == 0 ? v.x : v.y;
}
float Min(const Rect& r, int a) {
    return a == 0 ? r.x : r.y;
}
float Extent(const Rect& r, int a) {
    return a == 0 ? r.w : r.h;
}

// Resistance of an elastic pull: approaches the view size however far the pointer goes.
float RubberDelta(float over, float viewSize) {
    // With a view of 400, a pull of 200 gives (1 - 1 / 1.275) x 400, about 86. The sign of the
    // pull is kept.
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::abs(over) * 0.55f / viewSize + 1)) * viewSize * (over < 0 ? -1.f : 1.f);
}

}  // namespace

RectTransform* ScrollRect::Viewport() const {
    if (auto* v = _viewport.Get()) return v;
    return Object().GetComponent<RectTransform>();
}

float ScrollRect::ContentScale(int axis) const {
    auto* c = _content.Get();
    // Anchored positions are in the parent's units, so canvas distances are divided by the
    // parent's scale, not the content's own. A zero scale counts as 1 to keep those divisions
    // finite.
    const float s = c ? Axis(c->ParentCanvasScale(), axis) : 1.f;
    return s != 0 ? s : 1.f;
}

// Computes both rects in canvas units as if the content had been moved by localDelta, without
// touching it. This lets callers test a position before applying it.
ScrollRect::Bounds ScrollRect::ComputeBounds(Vec2 localDelta) const {
    Bounds b;
    auto* view = Viewport();
    auto* content = _content.Get();
    if (!view || !content) return b;
    b.view = view->CanvasRect();
    Rect c = content->CanvasRect();
    c.x += localDelta.x * ContentScale(0);
    c.y += localDelta.y * ContentScale(1);
    const Vec2 pivot = content->Pivot();
    for (int a = 0; a < 2; ++a) {
        // Content smaller than the view is treated as filling it. With view height 400, content
        // height 300 and pivot 1, the lower edge drops by 100 and the top edge stays.
        const float excess = Extent(b.view, a) - Extent(c, a);
        if (excess > 0) {
            // Grow around the pivot: pivot 0 keeps the start edge, pivot 1 the end edge.
            (a == 0 ? c.x : c.y) -= excess * Axis(pivot, a);
            (a == 0 ? c.w : c.h) = Extent(b.view, a);
        }
    }
    b.content = c;
    return b;
}

// Returns the shift, in anchored units, that brings the content back over the view; zero when it
// already covers it.
Vec2 ScrollRect::CalculateOffset(Vec2 localDelta) const {
    Vec2 offset{};
    if (_movement == ScrollMovement::Unrestricted || !_content) return offset;
    const Bounds b = ComputeBounds(localDelta);
    for (int a = 0; a < 2; ++a) {
        if ((a == 0 && !_horizontal) || (a == 1 && !_vertical)) continue;
        // A negative minOffset means a gap at the start edge, a positive maxOffset one at the end
        // edge. A view of 0..400 over content at 30..830 gives -30. Both cannot occur together,
        // because ComputeBounds makes the content at least as large as the view.
        const float minOffset = Min(b.view, a) - Min(b.content, a);
        const float maxOffset =
            (Min(b.view, a) + Extent(b.view, a)) - (Min(b.content, a) + Extent(b.content, a));
        if (minOffset < -0.001f)
            Axis(offset, a) = minOffset / ContentScale(a);
        else if (maxOffset > 0.001f)
            Axis(offset, a) = maxOffset / ContentScale(a);
    }
    return offset;
}

float ScrollRect::HorizontalNormalizedPosition() const {
    const Bounds b = ComputeBounds();
    const float hidden = b.content.w - b.view.w;
    // With nothing hidden the ratio would divide by about zero, so only the ends 0 and 1 are
    // reported.
    if (hidden <= 0.001f) return b.view.x > b.content.x + 0.001f ? 1.f : 0.f;
    return (b.view.x - b.content.x) / hidden;
}

float ScrollRect::VerticalNormalizedPosition() const {
    const Bounds b = ComputeBounds();
    const float hidden = b.content.h - b.view.h;
    if (hidden <= 0.001f) return b.view.y > b.content.y + 0.001f ? 1.f : 0.f;
    // With y up, 0 shows the bottom of the content and 1 the top. With 600 hidden and 150 of it
    // below the view, the result is 0.25.
    return (b.view.y - b.content.y) / hidden;
}

bool ScrollRect::CanScrollVertically() const {
    if (!_vertical || !_content) return false;
    const Bounds b = ComputeBounds();
    return b.content.h - b.view.h > 0.001f;
}

void ScrollRect::SetNormalized(int axis, float value) {
    auto* content = _content.Get();
    if (!content) return;
    const Bounds b = ComputeBounds();
    const float hidden = Extent(b.content, axis) - Extent(b.view, axis);
    // Inverts the normalized position getters: a value of 0.5 with 600 hidden puts the content's
    // start edge 300 before the view's.
    const float target = Min(b.view, axis) - value * hidden;
    const float move = (target - Min(b.content, axis)) / ContentScale(axis);
    if (std::abs(move) < 1e-4f) return;
    Vec2 p = content->AnchoredPosition();
    Axis(p, axis) += move;
    MoveContentTo(p);
}

void ScrollRect::SetNormalizedPosition(Vec2 p) {
    SetNormalized(0, p.x);
    SetNormalized(1, p.y);
}

// Every position change in this class ends here, so the lock on disabled axes and the change event
// hold for drag, wheel, inertia and SetNormalized alike.
void ScrollRect::MoveContentTo(Vec2 anchored) {
    auto* content = _content.Get();
    if (!content) return;
    const Vec2 cur = content->AnchoredPosition();
    if (!_horizontal) anchored.x = cur.x;
    if (!_vertical) anchored.y = cur.y;
    if (anchored == cur) return;
    content->SetAnchoredPosition(anchored);
    const Vec2 n = NormalizedPosition();
    if (!(n == _lastReported)) {
        // Stored before the event is raised, so a handler that scrolls again is compared with the
        // new value.
        _lastReported = n;
        onValueChanged.Raise(n);
    }
}

Vec2 ScrollRect::PointerCanvas(const PointerEventData& e) const {
    auto* canvas = Object().GetComponentInParent<Canvas>();
    return canvas ? canvas->ScreenToCanvas(e.screenPosition) : e.position;
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!IsActiveAndEnabled() || !_content) return;
    _dragging = true;
    _velocity = {};
    // Measured from where the finger went down, not from where it crossed the drag threshold,
    // so the content stays under the finger for the whole gesture.
    auto* canvas = Object().GetComponentInParent<Canvas>();
    const float scale = canvas ? canvas->ScaleFactor() : 1.f;
    // The pixel distance since the press is turned into canvas units: 12 pixels at scale factor 2
    // move the start back by 6.
    _pointerStart = PointerCanvas(e) - (e.position - e.pressPosition) / scale;
    _contentStart = _content->AnchoredPosition();
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!_dragging || !IsActiveAndEnabled() || !_content) return;
    // The whole distance since the press is used, not the last step, so resistance is applied once
    // to the full pull instead of building up per event.
    const Vec2 delta = PointerCanvas(e) - _pointerStart;
    Vec2 pos{_contentStart.x + delta.x / ContentScale(0),
             _contentStart.y + delta.y / ContentScale(1)};
    const Vec2 cur = _content->AnchoredPosition();
    if (!_horizontal) pos.x = cur.x;
    if (!_vertical) pos.y = cur.y;
    const Vec2 offset = CalculateOffset(pos - cur);
    // First the position is brought back to the edge, then the elastic mode lets it out again by
    // the damped amount. A pull of 200 past the edge of a 400 view ends about 86 past it.
    pos += offset;
    if (_movement == ScrollMovement::Elastic) {
        const Bounds b = ComputeBounds();
        for (int a = 0; a < 2; ++a)
            if (Axis(offset, a) != 0)
                Axis(pos, a) -= RubberDelta(Axis(offset, a), Extent(b.view, a) / ContentScale(a));
    }
    MoveContentTo(pos);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    // The velocity is kept, so Update can let the content coast from here.
    _dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!IsActiveAndEnabled() || !_content) return;
    Vec2 delta{e.scrollDelta.x, -e.scrollDelta.y};
    // A view that scrolls on one axis takes whichever wheel axis moved more, so a plain vertical
    // wheel also drives a horizontal list.
    if (_vertical && !_horizontal) {
        if (std::abs(delta.x) > std::abs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (_horizontal && !_vertical) {
        if (std::abs(delta.y) > std::abs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    // Wheel up shows what is above: the content moves down.
    Vec2 pos = _content->AnchoredPosition() + delta * _sensitivity;
    // The wheel stops right at the edge even in elastic mode; there is no overshoot to spring back
    // from.
    if (_movement != ScrollMovement::Unrestricted)
        pos += CalculateOffset(pos - _content->AnchoredPosition());
    _velocity = {};
    MoveContentTo(pos);
}

void ScrollRect::Update() {
    auto* content = _content.Get();
    if (!content) return;
    const float dt = GetWorld().GetTime().unscaledDeltaTime;
    const Vec2 cur = content->AnchoredPosition();
    // OnDrag moves the content during a drag; Update only samples its speed. The lerp smooths out
    // uneven pointer events, so the release speed does not hang on a single frame.
    if (_dragging) {
        if (_inertia && dt > 0 && _hasPrev) {
            const Vec2 v = (cur - _prevPosition) / dt;
            _velocity = Vec2::Lerp(_velocity, v, std::min(1.f, dt * 10));
        }
    } else if (dt > 0) {
        const Vec2 offset = CalculateOffset({});
        Vec2 pos = cur;
        for (int a = 0; a < 2; ++a) {
            if (_movement == ScrollMovement::Elastic && Axis(offset, a) != 0) {
                // Exponential decay makes the return independent of the frame rate: two steps of
                // dt leave the same remainder as one of 2 x dt. Under half a unit it snaps, since
                // decay alone would never arrive.
                const float k = 1 - std::exp(-dt * 3 / _elasticity);
                Axis(pos, a) +=
                    std::abs(Axis(offset, a)) < 0.5f ? Axis(offset, a) : Axis(offset, a) * k;
                Axis(_velocity, a) = 0;
            } else if (_inertia) {
                // _deceleration is the share of speed left after one second: at 0.1, a speed of
                // 500 falls to 50. Speeds under 1 unit per second become zero so that coasting
                // ends.
                Axis(_velocity, a) *= std::pow(_deceleration, dt);
                if (std::abs(Axis(_velocity, a)) < 1) Axis(_velocity, a) = 0;
                Axis(pos, a) += Axis(_velocity, a) * dt;
            } else {
                Axis(_velocity, a) = 0;
            }
        }
        if (_movement == ScrollMovement::Clamped) {
            // Checked after inertia has moved pos, so a fast coast cannot pass the edge. The speed
            // is cleared only on the axis that hit it.
            const Vec2 o = CalculateOffset(pos - cur);
            pos += o;
            if (o.x != 0) _velocity.x = 0;
            if (o.y != 0) _velocity.y = 0;
        }
        MoveContentTo(pos);
    }
    // Read back after the move, since MoveContentTo may have held an axis. The next drag sample
    // then measures only what happened between updates.
    _prevPosition = content->AnchoredPosition();
    _hasPrev = true;
}

void ScrollRect::OnDisable() {
    _dragging = false;
    _velocity = {};
    // Without this, the first drag sample after enabling again would compare against a position
    // from before the pause.
    _hasPrev = false;
}

}  // namespace sg::platform
