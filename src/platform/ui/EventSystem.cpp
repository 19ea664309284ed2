// EventSystem: raycasting and the pointer gesture state machine.
#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ModalScope.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace sg::platform {

// Turns one frame of input into callbacks on scene objects: pointer events first, then the wheel,
// the back control, focus, moves, tabbing and last the submit keys. A pointer event is raycast to
// the topmost graphic, and the search for a handler climbs from there through the parents. Gesture
// state is held per pointer id between events, while the keyboard and gamepad paths share the
// single selected object. The order matters because a callback can open or close a window, and the
// later steps act on the selection the earlier ones left. Layouts are brought up to date before
// screen positions are read.
void EventSystem::OnPhase(World& world, FramePhase phase) {
    if (phase != FramePhase::Input) return;
    auto* input = world.FindSystem<InputSystem>();
    if (!input) return;
    // Held by value, so the loop does not depend on the input system's list while handlers run.
    const std::vector<PointerEvent> events = input->PointerEvents();
    for (const auto& e : events) Dispatch(e);
    if (const Vec2 wheel = input->WheelDelta(); wheel.x != 0 || wheel.y != 0)
        DispatchScroll(input->WheelPosition(), wheel);
    // Cleared on each pass and set only if a usable back control took the press, so a disabled
    // back control leaves Escape and B to the screen.
    _backTaken = false;
    if (input->WasKeyPressed(Key::Escape) || input->WasButtonPressed(GamepadButton::B))
        if (SceneObject* top = ModalScope::Topmost(world))
            if (Button* back = top->GetComponent<ModalScope>()->BackButton();
                back && back->IsActiveAndEnabled() && back->IsInteractable()) {
                back->OnSubmit();
                _backTaken = true;
            }
    // Must follow the pointer events and the back control, which can open or close a window, and
    // precede the key handling, so that keys act on a control inside the window.
    FocusOpenWindow();
    Navigate(*input, world.GetTime().unscaledDeltaTime);
    // One step a frame at most; Tab wins over the shoulders.
    if (input->WasKeyPressed(Key::Tab))
        Cycle(input->IsKeyHeld(Key::LeftShift) || input->IsKeyHeld(Key::RightShift));
    else if (input->WasButtonPressed(GamepadButton::RightShoulder))
        Cycle(false);
    else if (input->WasButtonPressed(GamepadButton::LeftShoulder))
        Cycle(true);
    // Last, so a submit in the same frame as a move or a Tab goes to the newly selected control.
    if (input->WasKeyPressed(Key::Enter) || input->WasButtonPressed(GamepadButton::A)) Submit();
}

void EventSystem::FocusOpenWindow() {
    SceneObject* scope = ModalScope::Topmost(_world);
    SceneObject* selected = GetSelected();
    // True only on the first pass without a window after a pass with one, so the default is
    // restored once and not on every frame.
    const bool closed = _windowWasOpen && !scope;
    _windowWasOpen = scope != nullptr;
    if (!scope) {
        // The window that closed took the selection with it: back to the screen's default.
        SceneObject* first = _firstSelected.Get();
        // Only a selection that is still set but hidden is replaced; a cleared or still visible
        // one stays as it is.
        if (closed && selected && !selected->ActiveInHierarchy() && first &&
            first->ActiveInHierarchy())
            SetSelected(first);
        return;
    }
    // Without this early return the selection would jump back to the back control on every frame,
    // undoing the user's moves within the window.
    if (selected && selected->ActiveInHierarchy() && ModalScope::Contains(scope, *selected)) return;
    if (Button* back = scope->GetComponent<ModalScope>()->BackButton();
        back && back->IsNavigationTarget()) {
        SetSelected(&back->Object());
        return;
    }
    const std::vector<Selectable*> order = TabOrder();
    // A window without navigable controls leaves the selection unchanged.
    if (!order.empty()) SetSelected(&order.front()->Object());
}

std::vector<Selectable*> EventSystem::TabOrder() {
    // The sort below compares screen rectangles, which would be stale if the tree had changed
    // since the last layout.
    if (auto* sys = _world.FindSystem<CanvasSystem>()) sys->ForceUpdateLayouts();
    SceneObject* scope = ModalScope::Topmost(_world);
    std::vector<Selectable*> order;
    auto* canvases = _world.FindSystem<CanvasSystem>();
    if (!canvases) return order;
    // A control below nested canvases can be reached from more than one of them; the find keeps it
    // from being listed twice, which would make Cycle stop on it twice.
    for (Canvas* canvas : canvases->Canvases())
        for (Selectable* s : canvas->Object().GetComponentsInChildren<Selectable>())
            if (s->IsNavigationTarget() && ModalScope::Contains(scope, s->Object()) &&
                std::find(order.begin(), order.end(), s) == order.end())
                order.push_back(s);
    // Reading order: rows from the top (controls whose centres are within a few pixels of one
    // another share a row), left to right in a row.
    auto centre = [](const Selectable* s) {
        // Needs a RectTransform on the object of every listed control.
        const Rect r = s->Object().GetComponent<RectTransform>()->ScreenRect();
        return Vec2{r.x + r.w / 2, r.y + r.h / 2};
    };
    std::stable_sort(order.begin(), order.end(), [&](const Selectable* a, const Selectable* b) {
        const Vec2 ca = centre(a), cb = centre(b);
        if (std::abs(ca.y - cb.y) > 8) return ca.y < cb.y;
        return ca.x < cb.x;
    });
    return order;
}

bool EventSystem::Cycle(bool backwards) {
    const std::vector<Selectable*> order = TabOrder();
    if (order.empty()) return false;
    SceneObject* selected = GetSelected();
    auto at = std::find_if(order.begin(), order.end(),
                           [selected](const Selectable* s) { return &s->Object() == selected; });
    // With three controls, forwards from index 2 gives (2 + 1) % 3 = 0, and backwards from index 0
    // gives 2. A selection outside the list starts at the first control, or at the last when going
    // backwards.
    size_t next = 0;
    if (at == order.end())
        next = backwards ? order.size() - 1 : 0;
    else if (backwards)
        next = at == order.begin() ? order.size() - 1 : static_cast<size_t>(at - order.begin()) - 1;
    else
        next = (static_cast<size_t>(at - order.begin()) + 1) % order.size();
    SetSelected(&order[next]->Object());
    return true;
}

void EventSystem::Navigate(const InputSystem& input, float realDelta) {
    struct Source {
        MoveDirection direction;
        Key key;
        GamepadButton pad;
    };
    static constexpr Source kSources[] = {
        {MoveDirection::Left, Key::Left, GamepadButton::DPadLeft},
        {MoveDirection::Right, Key::Right, GamepadButton::DPadRight},
        {MoveDirection::Up, Key::Up, GamepadButton::DPadUp},
        {MoveDirection::Down, Key::Down, GamepadButton::DPadDown},
    };
    // The stick points where its larger component says, once it is pushed far enough.
    std::optional<MoveDirection> stick;
    const Vec2 s = input.StickPosition();
    if (std::max(std::abs(s.x), std::abs(s.y)) >= kStickThreshold) {
        // A tie counts as horizontal: (0.5, 0.5) gives Right.
        if (std::abs(s.x) >= std::abs(s.y))
            stick = s.x < 0 ? MoveDirection::Left : MoveDirection::Right;
        else
            stick = s.y > 0 ? MoveDirection::Up : MoveDirection::Down;  // the stick's y is up
    }
    // Holding the stick one way is fresh only once, but rolling it from Right to Up counts as a
    // new press without passing through the centre.
    const bool stickFresh = stick && stick != _stickDirection;
    _stickDirection = stick;

    std::optional<MoveDirection> fresh;
    bool held = false;
    // When several directions are pressed in one frame, the first in the table wins. Key, pad and
    // stick count alike for holding, so changing from one to another in the same direction keeps
    // the repeat going.
    for (const Source& src : kSources) {
        if (!fresh && (input.WasKeyPressed(src.key) || input.WasButtonPressed(src.pad) ||
                       (stickFresh && stick == src.direction)))
            fresh = src.direction;
        if (_repeating == src.direction)
            held =
                input.IsKeyHeld(src.key) || input.IsButtonHeld(src.pad) || stick == src.direction;
    }
    if (fresh) {
        _repeating = fresh;
        _repeatIn = kRepeatDelay;
        Move(*fresh);
        return;
    }
    // Only the latest direction repeats: with Right held, pressing and releasing Up stops the
    // repeat until there is a new press.
    if (!_repeating || !held) {
        _repeating.reset();
        return;
    }
    _repeatIn -= realDelta;
    if (_repeatIn > 0) return;
    // One move a frame at most: a long frame must not skip across the menu.
    _repeatIn = std::max(_repeatIn + kRepeatInterval, 0.f);
    Move(*_repeating);
}

bool EventSystem::Move(MoveDirection direction) {
    if (auto* sys = _world.FindSystem<CanvasSystem>()) sys->ForceUpdateLayouts();
    // A selection that was hidden (its menu closed) counts as none.
    SceneObject* selected = GetSelected();
    // The direction is ignored here: the old selection is not in the window's tab order, so Cycle
    // picks its first control.
    if (selected && selected->ActiveInHierarchy() &&
        !ModalScope::Contains(ModalScope::Topmost(_world), *selected)) {
        // A window opened over the selection: the move goes into the window.
        return Cycle(false);
    }
    if (!selected || !selected->ActiveInHierarchy()) {
        SceneObject* first = _firstSelected.Get();
        if (!first || !first->ActiveInHierarchy()) return false;
        // An object without a Selectable is accepted; one that has it must be a navigation target.
        if (auto* s = first->GetComponent<Selectable>(); s && !s->IsNavigationTarget())
            return false;
        SetSelected(first);
        return true;
    }
    // True means a handler was called, not that the selection moved.
    return Execute<IMoveHandler>(selected, [&](auto& h) { h.OnMove(direction); });
}

// Makes the point relative to the screen rectangle's bottom-left corner, with y up. For a
// rectangle at y 60 and 900 high, screen y 200 becomes 60 + 900 - 200 = 760. Points outside the
// rectangle are not clamped.
Vec2 EventSystem::ToEventSpace(Vec2 screen) const {
    const auto* sys = _world.FindSystem<CanvasSystem>();
    const Rect r = sys ? sys->ScreenRect() : Rect{0, 0, 1920, 1080};
    return {screen.x - r.x, r.y + r.h - screen.y};
}

SceneObject* EventSystem::RaycastObject(Vec2 screenPoint) {
    auto* sys = _world.FindSystem<CanvasSystem>();
    if (!sys) return nullptr;
    const std::vector<Canvas*> canvases = sys->Canvases();
    // Canvases come lowest sort order first, so walking backwards finds the topmost hit.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
        if (Graphic* g = (*it)->Raycast(screenPoint)) return &g->Object();
    return nullptr;
}

// Uses find, so asking about an unknown id creates no state. Turns false during a drag that took
// the press away from another object.
bool EventSystem::IsPointerPressingUi(int pointerId) const {
    auto it = _pointers.find(pointerId);
    return it != _pointers.end() && it->second.down && it->second.data.pointerPress;
}

// Compares the old and new chains of object plus parents, so a shared parent hears nothing: going
// from one button to another in the same panel exits the first and enters the second only.
void EventSystem::UpdateHover(PointerState& st, SceneObject* hit) {
    std::vector<Ref<SceneObject>> chain;
    for (SceneObject* o = hit; o; o = o->GetTransform().Parent()) chain.emplace_back(o);
    auto contains = [](const std::vector<Ref<SceneObject>>& v, const Ref<SceneObject>& r) {
        return std::find(v.begin(), v.end(), r) != v.end();
    };
    const auto old = st.hovered;
    // Stored before the callbacks, which work from the local copies; a handler that causes another
    // hover update then starts from the new chain.
    st.hovered = chain;
    // Exits run from the innermost object outwards, and the enters below from the outermost
    // inwards.
    for (const auto& o : old)
        if (o && !contains(chain, o))
            Execute<IPointerExitHandler>(o.Get(), [&](auto& h) { h.OnPointerExit(st.data); });
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        if (*it && !contains(old, *it))
            Execute<IPointerEnterHandler>(it->Get(), [&](auto& h) { h.OnPointerEnter(st.data); });
}

void EventSystem::Dispatch(const PointerEvent& e) {
    if (auto* sys = _world.FindSystem<CanvasSystem>()) sys->ForceUpdateLayouts();
    // Created on the first event of an id. Map entries do not move when others are added, so the
    // references stay valid if a handler dispatches for another pointer.
    PointerState& st = _pointers[e.id];
    PointerEventData& d = st.data;
    const Vec2 pos = ToEventSpace(e.position);
    d.pointerId = e.id;
    // Must be computed before position is overwritten. A down has no delta, since a touch may land
    // far from where that id was last seen.
    d.delta = e.phase == PointerPhase::Down ? Vec2{} : pos - d.position;
    d.position = pos;
    d.screenPosition = e.position;
    d.scrollDelta = {};
    d.used = false;
    SceneObject* hit = RaycastObject(e.position);
    d.pointerCurrentRaycast = hit;

    switch (e.phase) {
        case PointerPhase::Down: {
            if (st.down) break;  // a second down without an up: keep the first gesture
            st.down = true;
            d.pressPosition = pos;
            d.eligibleForClick = true;
            d.dragging = false;
            d.useDragThreshold = true;
            UpdateHover(st, hit);
            // Runs before OnPointerDown, so a handler can select its own object there without
            // having it cleared again. A press on empty space also clears the selection.
            if (FindHandlerObject<ISelectHandler>(hit) != GetSelected()) SetSelected(nullptr);
            SceneObject* press = FindHandlerObject<IPointerDownHandler>(hit);
            Execute<IPointerDownHandler>(press, [&](auto& h) { h.OnPointerDown(d); });
            st.clickTarget = FindHandlerObject<IPointerClickHandler>(hit);
            // An object that handles only clicks still counts as pressed.
            d.pointerPress = press ? press : st.clickTarget.Get();
            SceneObject* drag = FindHandlerObject<IDragHandler>(hit);
            d.pointerDrag = drag;
            Execute<IInitializePotentialDragHandler>(
                drag, [&](auto& h) { h.OnInitializePotentialDrag(d); });
            break;
        }
        case PointerPhase::Move: {
            // Pointer 0 hovers without being pressed; other ids only during a gesture.
            if (e.id == 0 || st.down) UpdateHover(st, hit);
            if (!st.down || !d.pointerDrag) break;
            // Measured from the press point, so slow movement adds up. With a threshold of 10, an
            // offset of (3, 4) is 5 and waits, while (6, 8) is 10 and starts the drag.
            if (!d.dragging &&
                (!d.useDragThreshold || Vec2::Distance(pos, d.pressPosition) >= _dragThreshold)) {
                d.dragging = true;
                Execute<IBeginDragHandler>(d.pointerDrag.Get(), [&](auto& h) { h.OnBeginDrag(d); });
                // Typically a button inside a scrolling list. Resetting pointerPress keeps the
                // later up from sending OnPointerUp a second time.
                if (d.pointerPress && !(d.pointerPress == d.pointerDrag)) {
                    Execute<IPointerUpHandler>(d.pointerPress.Get(),
                                               [&](auto& h) { h.OnPointerUp(d); });
                    d.eligibleForClick = false;
                    d.pointerPress.Reset();
                }
            }
            // Not an else branch: the move that begins the drag also sends OnDrag.
            if (d.dragging)
                Execute<IDragHandler>(d.pointerDrag.Get(), [&](auto& h) { h.OnDrag(d); });
            break;
        }
        case PointerPhase::Up: {
            if (!st.down) break;
            Execute<IPointerUpHandler>(d.pointerPress.Get(), [&](auto& h) { h.OnPointerUp(d); });
            SceneObject* clickHandler = FindHandlerObject<IPointerClickHandler>(hit);
            // Dragging the pressed object itself leaves eligibleForClick set, so it can still be
            // clicked on release.
            if (d.eligibleForClick && clickHandler && st.clickTarget.Get() == clickHandler)
                Execute<IPointerClickHandler>(clickHandler, [&](auto& h) { h.OnPointerClick(d); });
            if (d.dragging) {
                Execute<IDropHandler>(FindHandlerObject<IDropHandler>(hit),
                                      [&](auto& h) { h.OnDrop(d); });
                Execute<IEndDragHandler>(d.pointerDrag.Get(), [&](auto& h) { h.OnEndDrag(d); });
            }
            // Cleared only after the callbacks, which can still read the drag and press fields.
            st.down = false;
            d.dragging = false;
            d.eligibleForClick = false;
            d.pointerPress.Reset();
            d.pointerDrag.Reset();
            st.clickTarget.Reset();
            if (e.id != 0) UpdateHover(st, nullptr);
            break;
        }
    }
}

void EventSystem::DispatchScroll(Vec2 screenPoint, Vec2 notches) {
    if (auto* sys = _world.FindSystem<CanvasSystem>()) sys->ForceUpdateLayouts();
    // Fresh event data, so scrolling in mid-drag leaves the pointer's gesture state alone.
    PointerEventData d;
    d.position = ToEventSpace(screenPoint);
    d.screenPosition = screenPoint;
    d.scrollDelta = notches;
    SceneObject* hit = RaycastObject(screenPoint);
    d.pointerCurrentRaycast = hit;
    Execute<IScrollHandler>(FindHandlerObject<IScrollHandler>(hit),
                            [&](auto& h) { h.OnScroll(d); });
}

bool EventSystem::Submit() {
    // False when nothing is selected, or when the selected object is hidden or has no enabled
    // submit handler.
    return Execute<ISubmitHandler>(GetSelected(), [](auto& h) { h.OnSubmit(); });
}

void EventSystem::SetSelected(SceneObject* object) {
    // A call made from inside OnSelect or OnDeselect is dropped, not queued. Selecting the current
    // object again sends no callbacks.
    if (_selecting || _selected.Get() == object) return;
    _selecting = true;  // a handler that selects something else must not recurse into us
    Ref<SceneObject> old = _selected;
    // Set before the callbacks, so GetSelected already returns the new object inside OnDeselect.
    _selected = object;
    Execute<IDeselectHandler>(old.Get(), [](auto& h) { h.OnDeselect(); });
    Execute<ISelectHandler>(object, [](auto& h) { h.OnSelect(); });
    _selecting = false;
}

}  // namespace sg::platform
