// Looking up the player-visible texts of the scenes and screens in the localisation package.
#include "authoring/Texts.h"

#include "platform/services/LocalizationPackage.h"

namespace sg::authoring {

std::string Translate(platform::LocalizationPackage* localization,
                      std::string_view translationName) {
    return localization ? localization->GetText(translationName) : std::string(translationName);
}

}  // namespace sg::authoring
