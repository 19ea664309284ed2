// One step of the tutorial: shows its explanation once, shortly after its screen opens.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "services/ui/EducationType.h"

namespace sg::platform {
class IPreferenceStore;
class LocalizationPackage;
class SceneObject;
}  // namespace sg::platform

namespace sg {

class DialogueWindow;

/// Placed on the screen it explains. Each activation waits EDUCATION_DELAY seconds of game time
/// (a frozen game holds it), then, while the tutorial's master switch "EDUCATION.ACTIVED" is 0
/// or less and the step's key is 0 or less (missing keys are written as 0 first), opens the
/// shared dialogue window with its three translated texts and logs "Start Education for
/// <step>". Otherwise, or once the player closes the window (EducationComplete: the key becomes
/// 1), the completion actions run: whatever the screen does after its explanation.
///
/// A step may name the control it talks about; the window then points at it.
class EducationHandler : public platform::Component {
public:
    static constexpr float EDUCATION_DELAY = 1.25f;

    void Construct(platform::IPreferenceStore* preferences,
                   platform::LocalizationPackage* localization) {
        _preferences = preferences;
        _localization = localization;
    }
    void SetEducation(EducationType type, DialogueWindow* window, std::string titleTranslationName,
                      std::string descriptionTranslationName, std::string buttonTranslationName);
    /// The control the step explains (optional).
    void SetPointTarget(platform::SceneObject* target) { _pointTarget = target; }
    /// Adds an action to `_educationOnComplete`.
    void AddEducationOnComplete(std::function<void()> action) {
        _educationOnComplete.push_back(std::move(action));
    }

    [[nodiscard]] EducationType CurrentEducationType() const { return _currentEducationType; }
    [[nodiscard]] platform::SceneObject* PointTarget() const { return _pointTarget.Get(); }
    /// Whether the step's key says it is done.
    [[nodiscard]] bool IsDone() const;

    /// Finishes the step: stores 1 under its key, closes the window, runs the completion actions.
    void EducationComplete();

protected:
    void OnEnable() override;

private:
    platform::Routine StartEducation();
    void RunOnComplete();
    /// The integer under `key`, writing `fallback` first when it is missing.
    [[nodiscard]] int ReadOrWrite(std::string_view key, int fallback) const;

    std::vector<std::function<void()>> _educationOnComplete;
    platform::Ref<DialogueWindow> _dialogueWindow;
    std::string _dialogueTitleTranslationName;
    std::string _dialogueDescriptionTranslationName;
    std::string _dialogueButtonTranslationName;
    EducationType _currentEducationType = EducationType::MainMenuEducation_General;
    platform::Ref<platform::SceneObject> _pointTarget;
    platform::IPreferenceStore* _preferences = nullptr;
    platform::LocalizationPackage* _localization = nullptr;
};

}  // namespace sg
