// Selectable: state tracking and tint transitions.
#include "platform/ui/Selectable.h"

#include "platform/ui/ModalScope.h"

#include <algorithm>

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace sg::platform {

namespace {

// A rect's extent on one axis, oriented so that `hi` faces the way of the move.
struct Span {
    float lo, hi;
    float Center() const { return (lo + hi) / 2; }
};

// Along the move (screen pixels are y down, so up and left count negated).
Span AlongSpan(const Rect& r, MoveDirection d) {
    // Negating both ends for Left and Up makes a larger number mean farther along the move, so the
    // search can use one set of comparisons. A rect at x 100 with width 50 gives {100, 150} for
    // Right and {-150, -100} for Left; in both, `hi` is the edge that faces the move.
    switch (d) {
        case MoveDirection::Right:
            return {r.x, r.x + r.w};
        case MoveDirection::Left:
            return {-(r.x + r.w), -r.x};
        case MoveDirection::Down:
            return {r.y, r.y + r.h};
        case MoveDirection::Up:
            return {-(r.y + r.h), -r.y};
    }
    return {};
}

// The extent across the move stays un-negated, because it only feeds overlap and centre distance,
// which come out the same either way round.
Span AcrossSpan(const Rect& r, MoveDirection d) {
    const bool horizontal = d == MoveDirection::Left || d == MoveDirection::Right;
    return horizontal ? Span{r.y, r.y + r.h} : Span{r.x, r.x + r.w};
}

// Climbs from the object itself to the root and stops at the first enabled group whose own alpha
// is zero or less. Alphas are not multiplied together, so several faint groups never add up to a
// hidden one.
bool FadedOut(const SceneObject& object) {
    bool faded = false;
    for (const SceneObject* o = &object; o && !faded; o = o->GetTransform().Parent())
        o->ForEachComponent<CanvasGroup>(
            [&faded](CanvasGroup* g) { faded = faded || (g->Enabled() && g->Alpha() <= 0); });
    return faded;
}

}  // namespace

void Selectable::SetInteractable(bool on) {
    _interactable = on;
    ApplyTint();
}

bool Selectable::IsInteractable() const {
    return _interactable && CanvasGroup::AllowsInteraction(Object());
}

Graphic* Selectable::TargetGraphic() const {
    // `_targetSet` tells "never set" from "set to null": after SetTargetGraphic(nullptr) nothing
    // is tinted, instead of falling back to the object's own Graphic.
    return _targetSet ? _target.Get() : Object().GetComponent<Graphic>();
}

void Selectable::SetTargetGraphic(Graphic* g) {
    _target = g;
    _targetSet = true;
    ApplyTint();
}

// The order of the tests is the priority. A press normally selects the control too, so Pressed has
// to come before Selected or it would never show. Dragging off while still holding makes IsPressed
// false, and the control then shows Selected.
Selectable::State Selectable::CurrentState() const {
    if (!IsInteractable()) return State::Disabled;
    if (IsPressed()) return State::Pressed;
    if (_selected) return State::Selected;
    if (_pointerInside) return State::Highlighted;
    return State::Normal;
}

// Update calls this each frame, which is how changes with no call of their own here, such as an
// enclosing group being switched off or new colours from SetColors, reach the graphic.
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
    // `_selected` is left alone here; it changes in OnSelect and OnDeselect. Without an event
    // system the call does nothing.
    if (auto* es = GetWorld().FindSystem<EventSystem>()) es->SetSelected(&Object());
}

void Selectable::SetNavigationTarget(MoveDirection direction, Selectable* target) {
    _explicit[static_cast<size_t>(direction)] = target;
}

// The RectTransform test is also a guarantee for FindSelectable, which dereferences a candidate's
// RectTransform without checking it again.
bool Selectable::IsNavigationTarget() const {
    return _navigation != Navigation::None && IsActiveAndEnabled() && IsInteractable() &&
           Object().GetComponent<RectTransform>() && !FadedOut(Object());
}

Selectable* Selectable::FindSelectable(MoveDirection direction) const {
    if (_navigation == Navigation::None) return nullptr;
    // A usable explicit neighbour is returned whatever its position. One that is gone, is this
    // control itself or cannot be a target now falls through to the search by position.
    if (Selectable* e = _explicit[static_cast<size_t>(direction)].Get();
        e && e != this && e->IsNavigationTarget())
        return e;
    const auto* rt = Object().GetComponent<RectTransform>();
    if (!rt) return nullptr;
    const Rect from = rt->ScreenRect();
    const Span fromAlong = AlongSpan(from, direction), fromAcross = AcrossSpan(from, direction);

    std::vector<Selectable*> candidates;
    for (Canvas* canvas : GetWorld().System<CanvasSystem>().Canvases())
        for (Selectable* s : canvas->Object().GetComponentsInChildren<Selectable>())
            if (std::find(candidates.begin(), candidates.end(), s) == candidates.end())
                candidates.push_back(s);  // nested canvases list their controls twice
    // Inside an open window only its own controls can be reached.
    SceneObject* scope = ModalScope::Topmost(GetWorld());
    Selectable* best = nullptr;
    bool bestInBeam = false;
    float bestCost = 0, bestOffset = 0;
    for (Selectable* s : candidates) {
        if (s == this || !s->IsNavigationTarget() || !ModalScope::Contains(scope, s->Object()))
            continue;
        const Rect to = s->Object().GetComponent<RectTransform>()->ScreenRect();
        const Span along = AlongSpan(to, direction), across = AcrossSpan(to, direction);
        // Only what lies past this control's edge counts: its centre beyond our facing edge.
        if (along.Center() <= fromAlong.hi) continue;
        // A candidate may overlap this control and still have its centre past the edge. With this
        // one ending at 100 and the other spanning 90 to 150, the centre 120 passes and the gap of
        // -10 is raised to 0.
        const float gap = std::max(0.f, along.lo - fromAlong.hi);
        // At most one of the two differences is positive, the one for the side the candidate lies
        // on. Spans that overlap or just touch give 0 and count as in line.
        const float sideGap = std::max({0.f, across.lo - fromAcross.hi, fromAcross.lo - across.hi});
        const bool inBeam = sideGap <= 0;
        const float cost = gap + 2 * sideGap;
        const float offset = std::abs(across.Center() - fromAcross.Center());
        const bool better = !best || (inBeam != bestInBeam ? inBeam
                                      : cost != bestCost   ? cost < bestCost
                                                           : offset < bestOffset);
        if (!better) continue;
        best = s;
        bestInBeam = inBeam;
        bestCost = cost;
        bestOffset = offset;
    }
    return best;
}

void Selectable::OnMove(MoveDirection direction) {
    if (Selectable* next = FindSelectable(direction)) next->Select();
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    _pointerDown = true;
    // Controls kept out of navigation (the game's touch zones) never take the selection either,
    // or a later submit from the keyboard or gamepad would press them again.
    if (_navigation != Navigation::None) Select();
    ApplyTint();
}

void Selectable::OnPointerUp(PointerEventData&) {
    // Cleared without asking IsInteractable, so a control disabled while held does not remain
    // pressed.
    _pointerDown = false;
    ApplyTint();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    // Hover is recorded even while the control is disabled, so it shows as highlighted as soon as
    // it becomes interactable under a resting pointer.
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
    // State and tint are updated before the notification, so its handlers already see the control
    // as deselected.
    ApplyTint();
    onDeselect.Raise();
}

void Selectable::OnDisable() {
    // Forgetting the pointer keeps the control from coming back pressed or highlighted when it is
    // enabled again. The normal tint is written directly because CurrentState could still answer
    // Selected or Disabled here.
    _pointerDown = false;
    _pointerInside = false;
    if (Graphic* g = TargetGraphic()) g->SetTint(_colors.normal);
}

}  // namespace sg::platform
