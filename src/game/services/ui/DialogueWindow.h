// The tutorial's shared dialogue window: title, typed explanation, a button, frozen game time.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"

namespace sg::platform {
class Button;
class RectTransform;
class SceneObject;
class Text;
}  // namespace sg::platform

namespace sg {

class EducationHandler;

/// On the window's own object, which is inactive while closed.
///
/// OpenWindow tweens the time scale to 0 over TIME_SCALE_DURATION seconds of real time (logging
/// "Time Scale changed to 0" under ATTENTION when it gets there), remembers the handler, shows
/// the window, sets the title and the button label and types the description in over
/// TYPING_DURATION seconds (real time). The button tweens the time scale back the same way, to 1
/// or, when the game was paused while the dialogue was up, to the pause's 0, and finishes the
/// remembered step (EducationHandler::EducationComplete, which closes the
/// window). The button's handler is registered while the window is active.
///
/// When the step names a control, a pulsing ring goes round it and an arrow points at it from
/// the side facing the panel; the panel moves to the half of the screen away from the control,
/// so the explanation never hides what it explains. Pointing follows the control every frame.
class DialogueWindow : public platform::Component {
public:
    static constexpr float TIME_SCALE_DURATION = 0.25f;
    static constexpr float TYPING_DURATION = 2.0f;
    /// How far the panel sits from the middle when it makes room for a pointed-at control.
    static constexpr float PANEL_OFFSET = 190.0f;

    void SetParts(platform::Text* title, platform::Text* description, platform::Text* buttonText,
                  platform::Button* button);
    /// The panel (moved aside for a pointed-at control), the rings (a square one, and a wide
    /// one for controls more than WIDE_RING_ASPECT times wider than tall) and the arrows that
    /// point (arrowDown points down at a control below it, arrowUp up at one above it). Each is
    /// optional.
    void SetPointer(platform::RectTransform* panel, platform::RectTransform* ring,
                    platform::RectTransform* arrowDown, platform::RectTransform* arrowUp,
                    platform::RectTransform* wideRing = nullptr);
    static constexpr float WIDE_RING_ASPECT = 2.5f;

    void OpenWindow(EducationHandler* educationHandler, const std::string& title,
                    const std::string& description, const std::string& buttonText);
    void CloseWindow();

    [[nodiscard]] bool IsOpen() const;
    [[nodiscard]] EducationHandler* Handler() const { return _educationHandler.Get(); }
    [[nodiscard]] platform::Button* CloseButton() const { return _button.Get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnButtonClick();
    void TweenTimeScale(float to);
    void PlacePointer();

    platform::Ref<platform::Text> _dialogueTitleText;
    platform::Ref<platform::Text> _dialogueDescriptionText;
    platform::Ref<platform::Text> _dialogueButtonText;
    platform::Ref<platform::Button> _button;
    platform::Ref<EducationHandler> _educationHandler;
    platform::Ref<platform::RectTransform> _panel;
    platform::Ref<platform::RectTransform> _ring;
    platform::Ref<platform::RectTransform> _wideRing;
    platform::Ref<platform::RectTransform> _arrowDown;
    platform::Ref<platform::RectTransform> _arrowUp;
    platform::Tween _timeScaleTween;
    bool _listening = false;
};

}  // namespace sg
