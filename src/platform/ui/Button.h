// Button: raises onClick when clicked (pointer down and up inside it, no drag in between) or
// submitted (Enter / gamepad A while selected), if it is interactable.
#pragma once

#include "platform/ui/Selectable.h"

namespace sg::platform {

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    Notification<> onClick;

    void OnPointerClick(PointerEventData& e) override { Press(); }
    void OnSubmit() override { Press(); }

private:
    void Press() {
        if (IsActiveAndEnabled() && IsInteractable()) onClick.Raise();
    }
};

}  // namespace sg::platform
