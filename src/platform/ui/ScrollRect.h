// ScrollRect: a scroll view. Dragging moves the content rect inside the viewport (the
// viewport rect, or the scroll rect's own); horizontal and vertical movement can be switched
// separately. Movement types:
//   Clamped      the content never leaves its bounds;
//   Elastic      it can be pulled past them with growing resistance and springs back
//                (over about `elasticity` seconds of real time) when released;
//   Unrestricted no bounds.
// With inertia the content keeps gliding after a release and slows by decelerationRate per
// second. Content smaller than the viewport is pinned by its pivot (pivot 0,1: top-left).
// Normalised positions: 0 = left / bottom, 1 = right / top. The mouse wheel scrolls
// `scrollSensitivity` canvas units per notch. onValueChanged reports the normalised position
// whenever the content moved. Put a RectMask on the viewport to clip the content.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Notification.h"
#include "platform/engine/Ref.h"
#include "platform/ui/EventHandlers.h"

namespace sg::platform {

class RectTransform;

enum class ScrollMovement { Unrestricted, Elastic, Clamped };

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    Notification<Vec2> onValueChanged;

    RectTransform* Content() const { return _content.Get(); }
    void SetContent(RectTransform* r) { _content = r; }
    RectTransform* Viewport() const;
    void SetViewport(RectTransform* r) { _viewport = r; }
    bool Horizontal() const { return _horizontal; }
    void SetHorizontal(bool on) { _horizontal = on; }
    bool Vertical() const { return _vertical; }
    void SetVertical(bool on) { _vertical = on; }
    ScrollMovement MovementType() const { return _movement; }
    void SetMovementType(ScrollMovement m) { _movement = m; }
    void SetElasticity(float seconds) { _elasticity = seconds > 0.001f ? seconds : 0.001f; }
    bool Inertia() const { return _inertia; }
    void SetInertia(bool on) { _inertia = on; }
    void SetDecelerationRate(float r) { _deceleration = r < 0 ? 0 : (r > 1 ? 1 : r); }
    void SetScrollSensitivity(float s) { _sensitivity = s; }

    Vec2 NormalizedPosition() const {
        return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()};
    }
    void SetNormalizedPosition(Vec2 p);
    float HorizontalNormalizedPosition() const;
    float VerticalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float v) { SetNormalized(0, v); }
    void SetVerticalNormalizedPosition(float v) { SetNormalized(1, v); }
    Vec2 Velocity() const { return _velocity; }
    void StopMovement() { _velocity = {}; }
    /// Whether the content is taller than the view, so that there is something to scroll to.
    [[nodiscard]] bool CanScrollVertically() const;
    bool IsDragging() const { return _dragging; }

    void OnInitializePotentialDrag(PointerEventData& e) override { _velocity = {}; }
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;

protected:
    void Update() override;
    void OnDisable() override;

private:
    struct Bounds {
        Rect view{};
        Rect content{};  // grown to the view size when smaller
    };
    Bounds ComputeBounds(Vec2 localDelta = {}) const;
    /// Local-unit move that brings the content (moved by `localDelta`) back inside its bounds.
    Vec2 CalculateOffset(Vec2 localDelta) const;
    float ContentScale(int axis) const;
    void SetNormalized(int axis, float value);
    void MoveContentTo(Vec2 anchored);
    Vec2 PointerCanvas(const PointerEventData& e) const;

    Ref<RectTransform> _content, _viewport;
    bool _horizontal = true, _vertical = true;
    ScrollMovement _movement = ScrollMovement::Elastic;
    float _elasticity = 0.1f;
    bool _inertia = true;
    float _deceleration = 0.135f;
    float _sensitivity = 40;
    bool _dragging = false;
    Vec2 _pointerStart{}, _contentStart{};
    Vec2 _velocity{};
    Vec2 _prevPosition{};
    bool _hasPrev = false;
    Vec2 _lastReported{-1, -1};
};

}  // namespace sg::platform
