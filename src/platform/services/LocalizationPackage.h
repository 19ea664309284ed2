// The localisation package: translation tables by language, the current language, named tokens.
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Notification.h"

namespace sg::platform {

/// A language is a table of translation name -> text, read from one JSON object per language
/// (content/translations/English.json, ...). Languages are known by name ("English",
/// "Russian", "Chinese", "Spanish"); the game decides which one is current.
///
/// Texts may hold named tokens, written {NAME}; GetText replaces each with the value last given
/// to SetToken(NAME, ...), so a text such as "Next reward in {TIME_DUE}" follows the token.
/// A token without a value stays as written, braces included, which makes it easy to spot.
///
/// Word forms that follow a number: GetText(name, count) looks for "<name>#<form>" first, where
/// the form is the language's plural category of the count ("one", "few", "many" or "other",
/// the common CLDR names: English and Spanish have one/other, Russian one/few/many/other for
/// whole numbers and "other" for fractions, Chinese only other), then for "<name>#other", then
/// for the plain name. So "HUD.GOLD#one": "золото" beside "HUD.GOLD": "золота" makes 1, 21 and
/// 101 read "золото" and every other amount "золота".
///
/// Numbers from content: GetText(name, values) also fills {KEY} with values[KEY], written the
/// language's way (shortest form; a decimal comma in Russian and Spanish), and {KEY:PHRASE} with
/// a phrase about that number: the current language's "PHRASE.<number>" when it has one (so
/// "HEARTS.0.5": "half a heart" keeps a number in words), else the word form of PHRASE for the
/// number as above, with {n} in it replaced by the number ("SECONDS#one": "{n} second"). Each
/// language's text picks its own phrases, so a language whose grammar needs another case of a
/// word names another phrase. A key without a value stays as written.
///
/// A translation name missing from the current language falls back to the first language loaded
/// (the reference language), and failing that answers the name itself; each missing name is
/// written once to the platform's error log, not on every frame that asks for it.
class LocalizationPackage {
public:
    /// Reads <directory>/<language>.json for every language; answers one line per problem.
    /// A language whose file is missing or damaged is left out.
    std::vector<std::string> LoadDirectory(const std::filesystem::path& directory,
                                           const std::vector<std::string>& languages);
    /// Adds (or replaces) a language from its JSON text (an object of translation name -> text);
    /// false with one line "source: field: problem", where `source` names the text
    /// ("<language>.json" when it is left empty).
    bool LoadLanguage(const std::string& language, std::string_view jsonText, std::string* error,
                      std::string_view source = {});

    /// Makes `language` current; false, and nothing changes, when it was never loaded.
    /// Raises LanguageChanged on every successful call.
    bool SetCurrentLanguage(std::string_view language);
    [[nodiscard]] const std::string& CurrentLanguage() const { return _current; }
    [[nodiscard]] bool HasLanguage(std::string_view language) const;
    [[nodiscard]] std::vector<std::string> Languages() const { return _order; }
    /// Whether `language` has its own text for `translationName`.
    [[nodiscard]] bool HasText(std::string_view language, std::string_view translationName) const;

    /// The current language's text of `translationName`, tokens filled in.
    [[nodiscard]] std::string GetText(std::string_view translationName);

    /// The text of `translationName` in the word form that fits `count` (see above).
    [[nodiscard]] std::string GetText(std::string_view translationName, double count);

    /// Numbers a text may show by name, such as an ability's "duration".
    using Values = std::map<std::string, double, std::less<>>;

    /// The text of `translationName` with its {KEY} and {KEY:PHRASE} numbers filled from
    /// `values` (see above).
    [[nodiscard]] std::string GetText(std::string_view translationName, const Values& values);

    /// `value` written the way `language` writes numbers.
    [[nodiscard]] static std::string FormatNumber(std::string_view language, double value);

    /// The plural category ("one", "few", "many", "other") of `count` in `language`.
    [[nodiscard]] static std::string_view PluralForm(std::string_view language, double count);

    void SetToken(std::string name, std::string value);

    /// Raised after the current language changed, so shown texts can be looked up again.
    Notification<> LanguageChanged;

private:
    using Table = std::map<std::string, std::string, std::less<>>;
    [[nodiscard]] const std::string* Find(std::string_view language,
                                          std::string_view translationName) const;
    [[nodiscard]] std::string FillTokens(std::string_view text) const;
    [[nodiscard]] std::string Phrase(std::string_view phrase, double value);

    std::map<std::string, Table, std::less<>> _languages;
    std::vector<std::string> _order;
    std::string _current;
    std::map<std::string, std::string, std::less<>> _tokens;
    std::set<std::pair<std::string, std::string>> _reportedMissing;
};

}  // namespace sg::platform
