// Toggle: an on/off control. A click or submit flips it (unless it is the one toggle that is on
// in a group that does not allow switching off); onValueChanged reports every change of IsOn.
// Its graphic (the check mark) is shown while it is on.
#pragma once

#include "platform/ui/Selectable.h"

namespace sg::platform {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    Notification<bool> onValueChanged;

    bool IsOn() const { return _isOn; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    ToggleGroup* Group() const { return _group.Get(); }
    void SetGroup(ToggleGroup* group);
    /// The check mark, enabled while the toggle is on.
    void SetGraphic(Graphic* g);

    void OnPointerClick(PointerEventData& e) override { Flip(); }
    void OnSubmit() override { Flip(); }

protected:
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void Flip();
    void Set(bool on, bool notify);
    void RefreshGraphic();

    bool _isOn = false;
    Ref<ToggleGroup> _group;
    Ref<Graphic> _graphic;
};

}  // namespace sg::platform
