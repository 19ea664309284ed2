// Selectable: base of the controls (button, toggle, slider). Tracks hover, press and selection,
// and tints its target graphic by state (normal, highlighted, pressed, selected, disabled)
// with the colour block; the tint changes at once, without a fade. A control is interactable
// when its own flag is on and no enclosing CanvasGroup says otherwise. Pressing it selects it
// (EventSystem::SetSelected).
#pragma once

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
                   public IDeselectHandler {
public:
    enum class State { Normal, Highlighted, Pressed, Selected, Disabled };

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

    Notification<> onSelect;
    Notification<> onDeselect;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnSelect() override;
    void OnDeselect() override;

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
};

}  // namespace sg::platform
