// Escape closes the window.
#include "services/ui/CloseOnEscape.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"

namespace sg {

// Polls the keyboard each update and destroys its own object when Escape was pressed; without an
// input system nothing happens.
void CloseOnEscape::Update() {
    auto* input = GetWorld().FindSystem<platform::InputSystem>();
    if (input && input->WasKeyPressed(platform::Key::Escape)) GetWorld().Destroy(&Object());
}

}  // namespace sg
