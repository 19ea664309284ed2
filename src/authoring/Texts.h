// Looking up the player-visible texts of the scenes and screens in the localisation package.
#pragma once

#include <string>
#include <string_view>

namespace sg::platform {
class LocalizationPackage;
class Text;
}  // namespace sg::platform

namespace sg::authoring {

/// The current language's text of `translationName`, named tokens filled in. Without a package
/// (tests and tools that build a screen without the game's translations) the name itself shows,
/// so a missing hookup is plain to see instead of an empty label.
std::string Translate(platform::LocalizationPackage* localization,
                      std::string_view translationName);

/// `text` shows `translationName` in the current language and follows every change of language
/// (a LocalizedText beside it). Without a package the name itself shows.
platform::Text& FollowLanguage(platform::Text& text, platform::LocalizationPackage* localization,
                               std::string translationName);

}  // namespace sg::authoring
