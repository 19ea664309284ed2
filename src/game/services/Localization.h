// The process-wide language switch over the one localisation package.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/services/LocalizationPackage.h"

namespace sg::platform {
class IPreferenceStore;
}

namespace sg {

/// One live instance for the process (the first created; a later one destroys its own object),
/// kept alive across scene loads. It carries the localisation package every text of every
/// scene is looked up in, so ChangeLanguage reaches every text on screen at once: the package
/// raises LanguageChanged and each shown text (LocalizedText) looks itself up again.
///
/// The language chosen is kept across launches: ChangeLanguage stores its name under
/// CURRENT_LANGUAGE_PREFS in the preference store, and RestoreLanguage (at start-up) makes it
/// current again; without a stored (or known) name the game speaks English. Deleting all data
/// forgets it with every other preference.
class Localization : public platform::Component {
public:
    enum class LanguageList : std::int32_t { English = 0, Russian = 1, Chinese = 2, Spanish = 3 };

    /// The live instance, or nullptr.
    static Localization* Instance() { return s_instance.Get(); }

    static constexpr const char* CURRENT_LANGUAGE_PREFS = "LANGUAGE.CURRENT_LANGUAGE";

    void Construct(platform::IPreferenceStore* preferences) { _preferences = preferences; }
    /// Makes `language` the package's current language, by its name, and stores it. A language
    /// whose translations could not be read changes nothing (the package logs it once at load).
    void ChangeLanguage(LanguageList language);
    /// The stored language, else English.
    void RestoreLanguage();
    /// The value whose name is `name`, if any.
    static std::optional<LanguageList> FromName(std::string_view name);

    platform::LocalizationPackage& Package() { return _localization; }

    static std::string_view ToString(LanguageList value) {
        switch (value) {
            case LanguageList::English:
                return "English";
            case LanguageList::Russian:
                return "Russian";
            case LanguageList::Chinese:
                return "Chinese";
            case LanguageList::Spanish:
                return "Spanish";
        }
        throw std::invalid_argument("unknown LanguageList value " +
                                    std::to_string(static_cast<std::int32_t>(value)));
    }

protected:
    void Awake() override;

private:
    static inline platform::Ref<Localization> s_instance;
    platform::IPreferenceStore* _preferences = nullptr;
    platform::LocalizationPackage _localization;
};

}  // namespace sg
