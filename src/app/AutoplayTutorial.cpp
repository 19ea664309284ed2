// Reading and closing the tutorial's dialogues in autoplay.
#include "app/AutoplayTutorial.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/storage/IPreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "services/ui/DialogueWindow.h"
#include "services/ui/EducationType.h"

namespace sg::app {

bool AutoplayTutorial::BeforeFrame(platform::World& world, platform::InputSystem& input) {
    if (!_window) _window = world.FindComponent<DialogueWindow>(true);
    DialogueWindow* window = _window.Get();
    if (!window || !window->IsOpen() || !window->Object().ActiveInHierarchy()) {
        _openedAt = -1;
        _handler = nullptr;
        return false;
    }
    const double now = world.GetTime().realTime;
    if (_openedAt < 0 || window->Handler() != _handler) {
        _openedAt = now;
        _handler = window->Handler();
    }
    if (now - _openedAt < READING_SECONDS) return true;
    if (const platform::Button* button = window->CloseButton()) {
        if (const auto* rect = button->Object().GetComponent<platform::RectTransform>()) {
            const platform::Rect r = rect->ScreenRect();
            input.Tap({r.x + r.w / 2, r.y + r.h / 2});
        }
    }
    _openedAt = now;  // a tap that missed is tried again after another read
    return true;
}

int AutoplayTutorial::StepsSeen(const platform::IPreferenceStore& preferences) {
    int seen = 0;
    for (EducationType type : ALL_EDUCATION_TYPES)
        seen += preferences.GetInt(EducationKey(type), 0) > 0;
    return seen;
}

}  // namespace sg::app
