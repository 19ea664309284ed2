// Selectable: base of the controls (button, toggle, slider). Tracks hover, press and selection,
// and tints its target graphic by state (normal, highlighted, pressed, selected, disabled)
// with the colour block; the tint changes at once, without a fade. A control is interactable
// when its own flag is on and no enclosing CanvasGroup says otherwise. Pressing it selects it
// (EventSystem::SetSelected).
//
// Keyboard and gamepad navigation: a move (arrow keys, d-pad, stick; see EventSystem.h) selects
// the neighbour in that direction. An explicit neighbour set with SetNavigationTarget wins while
// it can be selected. Otherwise the candidates are the controls whose centre lies past this
// one's edge in that direction; those in line with it (overlapping it across the move: the same
// row for left and right, the same column for up and down) beat those off to the side, and among
// equals the smallest gap wins, a gap across the move counting double, then the one whose centre
// is most nearly in line. So right from the left button of a row goes to the next button of the
// row, not to a nearer one a row below. Candidates are the active, interactable, visible (no
// enclosing group at opacity 0) controls on every canvas whose navigation is not None; a control
// with navigation None is never moved to, and a move from it goes nowhere. Nothing in a
// direction: the selection stays.
#pragma once

#include <array>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Notification.h"
#include "platform/engine/Ref.h"
#include "platform/ui/EventHandlers.h"

namespace sg::platform {

class Graphic;

struct ColorBlock {
    Color normal{1, 1, 1, 1};
    Color highlighted{0.96f, 0.96f, 0.96f, 1};
    Color pressed{0.78f, 0.78f, 0.78f, 1};
    Color selected{0.96f, 0.96f, 0.96f, 1};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler,
                   public IMoveHandler {
public:
    enum class State { Normal, Highlighted, Pressed, Selected, Disabled };
    /// None keeps a control out of keyboard and gamepad navigation; a press does not select it.
    enum class Navigation { Automatic, None };

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool on);
    /// Own flag and every enclosing canvas group.
    bool IsInteractable() const;
    /// The graphic tinted by state; defaults to a Graphic on the same object.
    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* g);
    const ColorBlock& Colors() const { return _colors; }
    void SetColors(const ColorBlock& c) { _colors = c; }

    State CurrentState() const;
    bool IsPressed() const { return _pointerDown && _pointerInside; }
    bool IsSelected() const { return _selected; }
    /// Makes this the event system's selected object.
    void Select();

    Navigation GetNavigation() const { return _navigation; }
    void SetNavigation(Navigation n) { _navigation = n; }
    /// Neighbour for moves in `direction` (nullptr: the automatic search).
    void SetNavigationTarget(MoveDirection direction, Selectable* target);
    /// The control a move in `direction` selects, or nullptr.
    Selectable* FindSelectable(MoveDirection direction) const;
    /// Whether navigation may move the selection onto this control.
    bool IsNavigationTarget() const;

    Notification<> onSelect;
    Notification<> onDeselect;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnMove(MoveDirection direction) override;

protected:
    void OnEnable() override { ApplyTint(); }
    void Update() override { ApplyTint(); }
    void OnDisable() override;
    void ApplyTint();

private:
    bool _interactable = true;
    Ref<Graphic> _target;
    bool _targetSet = false;
    ColorBlock _colors;
    bool _pointerDown = false;
    bool _pointerInside = false;
    bool _selected = false;
    Navigation _navigation = Navigation::Automatic;
    std::array<Ref<Selectable>, 4> _explicit;  // by MoveDirection
};

}  // namespace sg::platform
