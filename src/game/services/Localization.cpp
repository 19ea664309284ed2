// The process-wide language switch.
#include "services/Localization.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/storage/IPreferenceStore.h"

namespace sg {

// Keeps a single language switch alive across scenes and remembers its choice: the first instance
// to wake takes the shared slot, and a later one destroys its own object. Languages travel by
// name, both to the package and to the preference store, so FromName must undo ToString exactly.
void Localization::Awake() {
    if (s_instance && s_instance.Get() != this) {
        GetWorld().Destroy(&Object());
        return;
    }
    s_instance = this;
    GetWorld().KeepAlive(Object());
}

void Localization::ChangeLanguage(LanguageList language) {
    // A language the package refuses is not stored, so the earlier stored choice survives.
    if (!_localization.SetCurrentLanguage(ToString(language))) return;
    if (_preferences) _preferences->SetString(CURRENT_LANGUAGE_PREFS, ToString(language));
}

void Localization::RestoreLanguage() {
    const std::string stored =
        _preferences ? _preferences->GetString(CURRENT_LANGUAGE_PREFS, "") : std::string();
    const std::optional<LanguageList> language = FromName(stored);
    // An unknown name and a language the package refuses both end in English; the stored name is
    // left as it is.
    if (!language || !_localization.SetCurrentLanguage(ToString(*language)))
        _localization.SetCurrentLanguage(ToString(LanguageList::English));
}

std::optional<Localization::LanguageList> Localization::FromName(std::string_view name) {
    // The match is exact, so "english" finds nothing. A new language must be added to this list
    // too, or its stored name would not be restored.
    for (LanguageList value : {LanguageList::English, LanguageList::Russian, LanguageList::Chinese,
                               LanguageList::Spanish})
        if (ToString(value) == name) return value;
    return std::nullopt;
}

}  // namespace sg
