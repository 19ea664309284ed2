// The first-launch language panel.
#include "services/ChoiceLanguage.h"

#include "platform/engine/SceneObject.h"
#include "platform/storage/IPreferenceStore.h"
#include "platform/ui/Button.h"
#include "services/Localization.h"

namespace sg {

// Lets the player pick a language with one of two buttons and remembers that a pick was made. Both
// handlers end in Chosen, which stores the flag that Awake reads on a later launch. The buttons
// must be set before activation, since OnEnable subscribes to the ones held at that moment.
void ChoiceLanguage::SetButtons(platform::Button* ruChangeLanguage,
                                platform::Button* enChangeLanguage) {
    _ruChangeLanguage = ruChangeLanguage;
    _enChangeLanguage = enChangeLanguage;
}

void ChoiceLanguage::Awake() {
    // A stored 0 counts as not chosen, the same as a missing key, so the panel stays open.
    if (_preferences && _preferences->HasKey(FIRST_LANGUAGE_SELECTED) &&
        _preferences->GetInt(FIRST_LANGUAGE_SELECTED, 0) != 0)
        Object().SetActive(false);
}

void ChoiceLanguage::OnEnable() {
    if (auto* ru = _ruChangeLanguage.Get())
        ru->onClick.Add(this, &ChoiceLanguage::RULanguageOnClick);
    if (auto* en = _enChangeLanguage.Get())
        en->onClick.Add(this, &ChoiceLanguage::ENLanguageOnClick);
}

void ChoiceLanguage::OnDisable() {
    if (auto* ru = _ruChangeLanguage.Get())
        ru->onClick.Remove(this, &ChoiceLanguage::RULanguageOnClick);
    if (auto* en = _enChangeLanguage.Get())
        en->onClick.Remove(this, &ChoiceLanguage::ENLanguageOnClick);
}

void ChoiceLanguage::RULanguageOnClick() {
    if (Localization* localization = Localization::Instance())
        localization->ChangeLanguage(Localization::LanguageList::Russian);
    Chosen();
}

void ChoiceLanguage::ENLanguageOnClick() {
    if (Localization* localization = Localization::Instance())
        localization->ChangeLanguage(Localization::LanguageList::English);
    Chosen();
}

void ChoiceLanguage::Chosen() {
    // The flag is written before the action runs, so the action already finds the choice recorded.
    if (_preferences) _preferences->SetInt(FIRST_LANGUAGE_SELECTED, 1);
    if (_languageOnSelectedEvent) _languageOnSelectedEvent();
}

}  // namespace sg
