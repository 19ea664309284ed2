// Slider: value clamping, pointer mapping and fill/handle anchoring.
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace sg::platform {

float Slider::Clamp(float v) const {
    // The limits are sorted first because std::clamp requires low <= high, and a slider may run
    // backwards, such as from 10 to 0.
    v = std::clamp(v, std::min(_min, _max), std::max(_min, _max));
    return _whole ? std::round(v) : v;
}

void Slider::OnMove(MoveDirection direction) {
    const bool horizontal =
        _direction == SliderDirection::LeftToRight || _direction == SliderDirection::RightToLeft;
    const bool alongAxis =
        horizontal ? direction == MoveDirection::Left || direction == MoveDirection::Right
                   : direction == MoveDirection::Up || direction == MoveDirection::Down;
    if (!alongAxis) {
        Selectable::OnMove(direction);
        return;
    }
    // A move along the axis is used up here even when the slider can't change, so it does not
    // navigate away.
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    const bool towardsMax = direction == MoveDirection::Right || direction == MoveDirection::Up;
    const bool reversed =
        _direction == SliderDirection::RightToLeft || _direction == SliderDirection::TopToBottom;
    const float step = _whole ? 1.f : std::abs(_max - _min) / 10;
    // A reversed direction and a backwards range each flip the sign, and together they cancel out.
    // With min 10 and max 0, left to right, a move right gives -1: the value falls towards 0 while
    // the handle still goes right.
    const float sign = (towardsMax != reversed) == (_max >= _min) ? 1.f : -1.f;
    SetValue(_value + sign * step);
}

void Slider::SetMinValue(float v) {
    _min = v;
    Set(_value, true);
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    _max = v;
    Set(_value, true);
    // Needed besides Set, which returns early when the value still fits. Value 5 stays 5 when max
    // goes from 10 to 20, but its place moves from 0.5 to 0.25.
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool on) {
    _whole = on;
    Set(_value, true);
}

void Slider::SetDirection(SliderDirection d) {
    _direction = d;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* r) {
    _fill = r;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* r) {
    _handle = r;
    UpdateVisuals();
}

float Slider::NormalizedValue() const {
    // Equal limits would divide by zero, so they give 0. A backwards range works unchanged: 7
    // between min 10 and max 0 is -3 / -10 = 0.3.
    return _max == _min ? 0 : (_value - _min) / (_max - _min);
}

void Slider::SetNormalizedValue(float n) {
    SetValue(_min + (_max - _min) * std::clamp(n, 0.f, 1.f));
}

void Slider::Set(float v, bool notify) {
    const float c = Clamp(v);
    // An unchanged value stops here, so a listener that sets the same value again does not start
    // another round.
    if (c == _value) return;
    _value = c;
    UpdateVisuals();
    if (notify) onValueChanged.Raise(_value);
}

void Slider::UpdateVisuals() {
    const float n = std::clamp(NormalizedValue(), 0.f, 1.f);
    const bool vertical =
        _direction == SliderDirection::BottomToTop || _direction == SliderDirection::TopToBottom;
    const bool reversed =
        _direction == SliderDirection::RightToLeft || _direction == SliderDirection::TopToBottom;
    const int axis = vertical ? 1 : 0;
    // Writes just the sliding axis; the anchors on the other axis keep the values they were given.
    auto set = [axis](Vec2& v, float value) { (axis == 0 ? v.x : v.y) = value; };
    if (auto* fill = _fill.Get()) {
        // The fill grows from the starting end: at n = 0.25 it covers 0 to 0.25, or 0.75 to 1 when
        // reversed.
        Vec2 amin = fill->AnchorMin(), amax = fill->AnchorMax();
        set(amin, reversed ? 1 - n : 0);
        set(amax, reversed ? 1 : n);
        fill->SetAnchors(amin, amax);
    }
    if (auto* handle = _handle.Get()) {
        Vec2 amin = handle->AnchorMin(), amax = handle->AnchorMax();
        const float at = reversed ? 1 - n : n;
        set(amin, at);
        set(amax, at);
        handle->SetAnchors(amin, amax);
    }
}

void Slider::UpdateFromPointer(const PointerEventData& e) {
    RectTransform* area = nullptr;
    // The handle's anchors are fractions of its parent, so measuring the pointer in that same rect
    // puts the handle under the pointer.
    if (auto* h = _handle.Get()) area = h->ParentRect();
    if (!area) area = Object().GetComponent<RectTransform>();
    if (!area) return;
    const Rect r = area->LocalRect();
    const Vec2 p = area->ScreenToLocal(e.screenPosition);
    const bool vertical =
        _direction == SliderDirection::BottomToTop || _direction == SliderDirection::TopToBottom;
    const bool reversed =
        _direction == SliderDirection::RightToLeft || _direction == SliderDirection::TopToBottom;
    const float size = vertical ? r.h : r.w;
    if (size <= 0) return;
    // The local rect need not start at 0. In one 200 wide from -100, a press at -50 gives 0.25, or
    // 0.75 when reversed.
    float n = vertical ? (p.y - r.y) / size : (p.x - r.x) / size;
    n = std::clamp(n, 0.f, 1.f);
    SetNormalizedValue(reversed ? 1 - n : n);
}

void Slider::OnPointerDown(PointerEventData& e) {
    // The base call comes first to record the press and take the selection; the value then jumps
    // to the pressed point without waiting for a drag.
    Selectable::OnPointerDown(e);
    if (IsInteractable()) UpdateFromPointer(e);
}

void Slider::OnDrag(PointerEventData& e) {
    if (IsActiveAndEnabled() && IsInteractable()) UpdateFromPointer(e);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Places fill and handle for the starting value, which may never have passed through a
    // changing Set.
    UpdateVisuals();
}

}  // namespace sg::platform
