// Tutorial steps: the delayed start, the done keys and the completion actions.
#include "services/ui/EducationHandler.h"

#include <fmt/format.h>

#include "core/DebugService.h"
#include "platform/engine/SceneObject.h"
#include "platform/services/LocalizationPackage.h"
#include "platform/storage/IPreferenceStore.h"
#include "services/ui/DialogueWindow.h"

namespace sg {

// Runs one tutorial step per activation: OnEnable starts a delayed routine that either opens the
// dialogue window or goes straight to the completion actions. When the window opens, the actions
// wait for EducationComplete, which records the step as done, closes the window and then runs
// them. SetEducation only stores values that the routine reads after its delay, so a step set up
// within that delay is still the one shown.
void EducationHandler::SetEducation(EducationType type, DialogueWindow* window,
                                    std::string titleTranslationName,
                                    std::string descriptionTranslationName,
                                    std::string buttonTranslationName) {
    _currentEducationType = type;
    _dialogueWindow = window;
    _dialogueTitleTranslationName = std::move(titleTranslationName);
    _dialogueDescriptionTranslationName = std::move(descriptionTranslationName);
    _dialogueButtonTranslationName = std::move(buttonTranslationName);
}

// Without a store nothing is recorded and the fallback comes back. Both callers pass 0, so the
// switch and the step then read as open.
int EducationHandler::ReadOrWrite(std::string_view key, int fallback) const {
    if (!_preferences) return fallback;
    if (!_preferences->HasKey(key)) _preferences->SetInt(key, fallback);
    return _preferences->GetInt(key, fallback);
}

bool EducationHandler::IsDone() const {
    return _preferences && _preferences->GetInt(EducationKey(_currentEducationType), 0) > 0;
}

void EducationHandler::OnEnable() {
    StartRoutine(StartEducation());
}

platform::Routine EducationHandler::StartEducation() {
    co_await platform::WaitSeconds{EDUCATION_DELAY};
    // Both keys are read before the test below, so a missing step key is written as 0 even while
    // the switch is off.
    const bool tutorialOn = ReadOrWrite(EDUCATION_ACTIVED_PREFS, 0) <= 0;
    const bool pending = ReadOrWrite(EducationKey(_currentEducationType), 0) <= 0;
    DialogueWindow* window = _dialogueWindow.Get();
    if (tutorialOn && pending && window) {
        // With no localization package the translation name itself is shown as the text.
        auto text = [this](const std::string& name) {
            return _localization ? _localization->GetText(name) : name;
        };
        window->OpenWindow(this, text(_dialogueTitleTranslationName),
                           text(_dialogueDescriptionTranslationName),
                           text(_dialogueButtonTranslationName));
        DebugService::LogMessage(
            fmt::format("Start Education for {}", ToString(_currentEducationType)),
            LogMessageType::EDUCATION);
    } else {
        RunOnComplete();
    }
}

void EducationHandler::EducationComplete() {
    // Stored before the actions run, so an action that asks IsDone gets true.
    if (_preferences) {
        _preferences->SetInt(EducationKey(_currentEducationType), 1);
        _preferences->Save();
    }
    if (DialogueWindow* window = _dialogueWindow.Get()) window->CloseWindow();
    RunOnComplete();
}

void EducationHandler::RunOnComplete() {
    // An action may deactivate this screen; the list is copied so that is safe.
    const auto actions = _educationOnComplete;
    // Calling an empty std::function throws, hence the test before each call.
    for (const auto& action : actions)
        if (action) action();
}

}  // namespace sg
