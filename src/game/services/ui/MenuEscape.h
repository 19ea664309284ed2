// Escape and the gamepad's B close the main menu's windows.
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace sg::platform {
class SceneObject;
}

namespace sg {

/// On the main menu, which is the game's home: Escape or B closes the open window of its list
/// that comes last (the list runs from the bottom window to the top one) and puts the
/// selection back on the first control (the play button), so Enter works at once. With no
/// window open the key does nothing. A dialog that pressed its own back control with the key
/// this frame (ModalScope) takes the press instead.
class MenuEscape : public platform::Component {
public:
    void SetWindows(std::vector<platform::SceneObject*> windows);
    void SetFirstSelected(platform::SceneObject* control);

protected:
    void Update() override;

private:
    std::vector<platform::Ref<platform::SceneObject>> _windows;
    platform::Ref<platform::SceneObject> _firstSelected;
};

}  // namespace sg
