// Looking up the player-visible texts of the scenes and screens in the localisation package.
#pragma once

#include <string>

namespace sg::platform {
class LocalizationPackage;
class Text;
}  // namespace sg::platform

namespace sg::authoring {

/// `text` shows `translationName` in the current language and follows every change of language
/// (a LocalizedText beside it). Without a package (tests and tools that build a screen without
/// the game's translations) the name itself shows, so a missing hookup is plain to see.
platform::Text& FollowLanguage(platform::Text& text, platform::LocalizationPackage* localization,
                               std::string translationName);

}  // namespace sg::authoring
