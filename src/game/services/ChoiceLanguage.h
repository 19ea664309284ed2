// The first-launch panel that asks a new player, once, to choose Russian or English.
#pragma once

#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace sg::platform {
class Button;
class IPreferenceStore;
}  // namespace sg::platform

namespace sg {

/// On creation the panel hides itself for good when "LANGUAGE.FIRST_LANGUAGE_SELECTED" holds a
/// value other than 0. A choice changes the language (Localization), writes 1 under the key
/// (also when the language was current already) and runs the authored action (the panel closes
/// and the main menu takes the keyboard).
class ChoiceLanguage : public platform::Component {
public:
    static constexpr const char* FIRST_LANGUAGE_SELECTED = "LANGUAGE.FIRST_LANGUAGE_SELECTED";

    void Construct(platform::IPreferenceStore* preferences) { _preferences = preferences; }
    void SetButtons(platform::Button* ruChangeLanguage, platform::Button* enChangeLanguage);
    void SetLanguageOnSelectedEvent(std::function<void()> action) {
        _languageOnSelectedEvent = std::move(action);
    }

    void RULanguageOnClick();
    void ENLanguageOnClick();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Chosen();

    platform::IPreferenceStore* _preferences = nullptr;
    std::function<void()> _languageOnSelectedEvent;
    platform::Ref<platform::Button> _ruChangeLanguage;
    platform::Ref<platform::Button> _enChangeLanguage;
};

}  // namespace sg
