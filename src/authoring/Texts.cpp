// Looking up the player-visible texts of the scenes and screens in the localisation package.
#include "authoring/Texts.h"

#include "platform/engine/SceneObject.h"
#include "platform/services/LocalizationPackage.h"
#include "platform/services/LocalizedText.h"
#include "platform/ui/Text.h"

namespace sg::authoring {

platform::Text& FollowLanguage(platform::Text& text, platform::LocalizationPackage* localization,
                               std::string translationName) {
    auto& localized = text.Object().AddComponent<platform::LocalizedText>();
    localized.Construct(localization);
    localized.SetTranslationName(std::move(translationName));
    return text;
}

}  // namespace sg::authoring
