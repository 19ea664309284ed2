// Selectable: state tracking and tint transitions.
#include "platform/ui/Selectable.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"

namespace sg::platform {

void Selectable::SetInteractable(bool on) {
    _interactable = on;
    ApplyTint();
}

bool Selectable::IsInteractable() const {
    return _interactable && CanvasGroup::AllowsInteraction(Object());
}

Graphic* Selectable::TargetGraphic() const {
    return _targetSet ? _target.Get() : Object().GetComponent<Graphic>();
}

void Selectable::SetTargetGraphic(Graphic* g) {
    _target = g;
    _targetSet = true;
    ApplyTint();
}

Selectable::State Selectable::CurrentState() const {
    if (!IsInteractable()) return State::Disabled;
    if (IsPressed()) return State::Pressed;
    if (_selected) return State::Selected;
    if (_pointerInside) return State::Highlighted;
    return State::Normal;
}

void Selectable::ApplyTint() {
    Graphic* g = TargetGraphic();
    if (!g) return;
    switch (CurrentState()) {
        case State::Normal:
            g->SetTint(_colors.normal);
            break;
        case State::Highlighted:
            g->SetTint(_colors.highlighted);
            break;
        case State::Pressed:
            g->SetTint(_colors.pressed);
            break;
        case State::Selected:
            g->SetTint(_colors.selected);
            break;
        case State::Disabled:
            g->SetTint(_colors.disabled);
            break;
    }
}

void Selectable::Select() {
    if (auto* es = GetWorld().FindSystem<EventSystem>()) es->SetSelected(&Object());
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    _pointerDown = true;
    Select();
    ApplyTint();
}

void Selectable::OnPointerUp(PointerEventData&) {
    _pointerDown = false;
    ApplyTint();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    _pointerInside = true;
    ApplyTint();
}

void Selectable::OnPointerExit(PointerEventData&) {
    _pointerInside = false;
    ApplyTint();
}

void Selectable::OnSelect() {
    _selected = true;
    ApplyTint();
    onSelect.Raise();
}

void Selectable::OnDeselect() {
    _selected = false;
    ApplyTint();
    onDeselect.Raise();
}

void Selectable::OnDisable() {
    _pointerDown = false;
    _pointerInside = false;
    if (Graphic* g = TargetGraphic()) g->SetTint(_colors.normal);
}

}  // namespace sg::platform
