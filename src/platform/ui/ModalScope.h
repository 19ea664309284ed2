// ModalScope: marks a window that keeps keyboard and gamepad navigation inside it while it is
// open (a dialog over a dimmed screen).
//
// While any scope is active, the topmost one (the last in drawing order: canvases by sort
// order, then depth-first through each canvas's tree) is where the arrows, the d-pad, the stick
// and Tab may move the selection: controls under the dim cannot be reached. A selection left
// outside it (or none at all) moves into it at once: to its back control when it has one, else
// to its first control in reading order, so a window that opens is ready for Enter.
//
// A scope may name its back control (its close or cancel button): Escape and the gamepad's B
// press it while the scope is the topmost one (EventSystem), and nothing else takes that press.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace sg::platform {

class World;
class SceneObject;

class Button;

class ModalScope : public Component {
public:
    void SetBackButton(Button* button);
    Button* BackButton() const;

    /// The object of the topmost active scope, or nullptr when none is open.
    static SceneObject* Topmost(World& world);
    /// Whether `object` lies in `scope`'s tree (everything does when `scope` is nullptr).
    static bool Contains(const SceneObject* scope, const SceneObject& object);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<Button> _back;
};

}  // namespace sg::platform
