// Slider: a value between min and max set by pressing or dragging along the slider's rect (its
// handle area: the handle's parent rect, else its own). onValueChanged reports every change.
// The fill rect's anchors and the handle's anchors follow the normalised value. Dragging starts
// at once, without a drag threshold. A selected slider steps its value with moves along its
// direction (one for whole numbers, else a tenth of the range); moves across it navigate.
#pragma once

#include "platform/ui/Selectable.h"

namespace sg::platform {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public IInitializePotentialDragHandler, public IDragHandler {
public:
    Notification<float> onValueChanged;

    float MinValue() const { return _min; }
    float MaxValue() const { return _max; }
    void SetMinValue(float v);
    void SetMaxValue(float v);
    bool WholeNumbers() const { return _whole; }
    void SetWholeNumbers(bool on);
    float Value() const { return _value; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float NormalizedValue() const;
    void SetNormalizedValue(float n);
    SliderDirection Direction() const { return _direction; }
    void SetDirection(SliderDirection d);
    void SetFillRect(RectTransform* r);
    void SetHandleRect(RectTransform* r);

    void OnPointerDown(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }
    void OnDrag(PointerEventData& e) override;
    void OnMove(MoveDirection direction) override;

protected:
    void OnEnable() override;

private:
    void Set(float v, bool notify);
    float Clamp(float v) const;
    void UpdateFromPointer(const PointerEventData& e);
    void UpdateVisuals();

    float _min = 0, _max = 1, _value = 0;
    bool _whole = false;
    SliderDirection _direction = SliderDirection::LeftToRight;
    Ref<RectTransform> _fill, _handle;
};

}  // namespace sg::platform
