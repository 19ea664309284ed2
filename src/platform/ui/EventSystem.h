// EventSystem: turns the frame's pointer events into UI callbacks and keeps the selected control.
//
// It runs in the Input phase; add it after the InputSystem so it sees this frame's events
// (InstallUi in UiSetup.h does it in that order). Each pointer event is
// raycast against the canvases, highest sort order first, and within a canvas against the
// graphics in reverse draw order (the topmost first), skipping graphics that are not raycast
// targets, subtrees whose CanvasGroup does not block raycasts and points outside rect masks.
//
// Gesture rules (the common engine's):
//  - down: the object under the pointer deselects the current selection unless it is that
//    selection; OnPointerDown goes to the first handler up the parents; the first drag handler
//    up the parents is the potential drag target and gets OnInitializePotentialDrag;
//  - move: once the pointer has moved DragThreshold pixels from the press (or at once when the
//    handler cleared useDragThreshold) OnBeginDrag, then OnDrag on every move; if the dragged
//    object is not the pressed one, the pressed one gets OnPointerUp and loses its click;
//  - up: OnPointerUp to the pressed object; OnPointerClick when the click handler under the
//    pointer is the one that was under it at the down; then, if dragging, OnDrop to the drop
//    handler under the pointer and OnEndDrag to the dragged object;
//  - hover: OnPointerEnter/Exit as the mouse (pointer 0) moves; touches leave when lifted;
//  - wheel: the frame's summed wheel movement goes, after the pointer events, to the first
//    scroll handler up the parents of the object under the mouse (OnScroll).
// Enter on the keyboard and A on a gamepad send OnSubmit to the selected object. Tab and
// Shift+Tab (the gamepad's shoulders) walk the controls in reading order (Cycle).
//
// Navigation: the arrow keys, the d-pad and the left stick (pushed past half way) send OnMove
// to the selected object, after the pointer events; selectable controls move the selection to
// their neighbour that way (Selectable.h). A press moves once at once; held, the move repeats
// after kRepeatDelay and then every kRepeatInterval seconds of real time, so paused menus
// navigate too. With nothing selected (or a selection that was hidden), a move selects the
// first-selected control when one is set (a menu sets its default button there when it opens),
// else it does nothing: the same keys and stick play the game, and must not start picking
// buttons in the middle of a fight.
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/ui/EventHandlers.h"

namespace sg::platform {

class Selectable;

class EventSystem : public WorldSystem {
public:
    explicit EventSystem(World& world) : _world(world) {}

    void OnPhase(World& world, FramePhase phase) override;

    /// Handles one pointer event in screen pixels (y down), as the input system reports them.
    void Dispatch(const PointerEvent& e);
    /// Mouse wheel over a screen point (y down); `notches` y > 0 scrolls up.
    void DispatchScroll(Vec2 screenPoint, Vec2 notches);
    /// Sends OnSubmit to the selected object; false when nothing took it.
    bool Submit();
    /// A navigation move: OnMove to the selected object, or with none selected, selects the
    /// first-selected control. False when nothing took it.
    bool Move(MoveDirection direction);
    /// Tab (Shift+Tab backwards, the gamepad's right and left shoulders): the next control in
    /// reading order, top row first and left to right, within the open window when there is
    /// one (ModalScope.h), wrapping round at the end. False when there is none.
    bool Cycle(bool backwards);
    /// Whether this frame's Escape or B pressed an open window's back control (ModalScope.h):
    /// screens that go back on those keys leave the press to it.
    bool BackTakenThisFrame() const { return _backTaken; }

    static constexpr float kRepeatDelay = 0.4f;
    static constexpr float kRepeatInterval = 0.1f;
    static constexpr float kStickThreshold = 0.5f;

    void SetSelected(SceneObject* object);
    SceneObject* GetSelected() const { return _selected.Get(); }
    /// What a move selects when nothing is selected (nullptr: nothing).
    void SetFirstSelected(SceneObject* object) { _firstSelected = object; }
    SceneObject* GetFirstSelected() const { return _firstSelected.Get(); }

    /// The object whose graphic is topmost under a screen point (y down), or nullptr.
    SceneObject* RaycastObject(Vec2 screenPoint);
    bool IsPointerOverUi(Vec2 screenPoint) { return RaycastObject(screenPoint) != nullptr; }
    /// Whether this pointer id is currently held down on a UI object.
    bool IsPointerPressingUi(int pointerId) const;

    float DragThreshold() const { return _dragThreshold; }
    void SetDragThreshold(float pixels) { _dragThreshold = pixels < 0 ? 0 : pixels; }

    /// The active, enabled components of `object` that implement H.
    template <class H>
    static std::vector<H*> HandlersOn(const SceneObject* object) {
        std::vector<H*> out;
        if (!object || !object->ActiveInHierarchy()) return out;
        for (H* h : object->GetComponents<H>()) {
            auto* c = dynamic_cast<Component*>(h);
            if (c && c->IsActiveAndEnabled()) out.push_back(h);
        }
        return out;
    }
    /// The first object from `object` up through its parents with a handler of H.
    template <class H>
    static SceneObject* FindHandlerObject(SceneObject* object) {
        for (SceneObject* o = object; o; o = o->GetTransform().Parent())
            if (!HandlersOn<H>(o).empty()) return o;
        return nullptr;
    }
    /// Calls `f` on every H handler of `object`; true when there was one.
    template <class H, class F>
    static bool Execute(SceneObject* object, F&& f) {
        const auto handlers = HandlersOn<H>(object);
        for (H* h : handlers) f(*h);
        return !handlers.empty();
    }

private:
    struct PointerState {
        PointerEventData data;
        bool down = false;
        Ref<SceneObject> clickTarget;
        std::vector<Ref<SceneObject>> hovered;
    };
    Vec2 ToEventSpace(Vec2 screen) const;
    void UpdateHover(PointerState& st, SceneObject* hit);
    void Navigate(const InputSystem& input, float realDelta);
    std::vector<Selectable*> TabOrder();
    void FocusOpenWindow();

    World& _world;
    std::map<int, PointerState> _pointers;
    Ref<SceneObject> _selected;
    Ref<SceneObject> _firstSelected;
    std::optional<MoveDirection> _repeating;  // direction of the last move, while held
    std::optional<MoveDirection> _stickDirection;
    float _repeatIn = 0;
    float _dragThreshold = 10;
    bool _selecting = false;
    bool _backTaken = false;
    bool _windowWasOpen = false;
};

}  // namespace sg::platform
