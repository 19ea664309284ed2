// Closing the main menu's top window on Escape or B.
#include "services/ui/MenuEscape.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"

namespace sg {

// Polls the keyboard and gamepad each frame and closes at most one window per press. SetWindows
// fixes the priority by list order, and Update searches it from the back, so with two windows open
// the later one closes first and the earlier needs another press.
void MenuEscape::SetWindows(std::vector<platform::SceneObject*> windows) {
    _windows.assign(windows.begin(), windows.end());
}

void MenuEscape::SetFirstSelected(platform::SceneObject* control) {
    _firstSelected = control;
}

void MenuEscape::Update() {
    auto* input = GetWorld().FindSystem<platform::InputSystem>();
    if (!input) return;
    if (!input->WasKeyPressed(platform::Key::Escape) &&
        !input->WasButtonPressed(platform::GamepadButton::B))
        return;
    auto* events = GetWorld().FindSystem<platform::EventSystem>();
    // Checked before any window is touched; otherwise one press would close both the dialog and
    // the window beneath it.
    if (events && events->BackTakenThisFrame()) return;
    for (auto it = _windows.rbegin(); it != _windows.rend(); ++it)
        if (platform::SceneObject* window = it->Get(); window && window->ActiveSelf()) {
            window->SetActive(false);
            // The selection may still be on a control of the window just hidden.
            if (events) events->SetSelected(_firstSelected.Get());
            return;
        }
}

}  // namespace sg
