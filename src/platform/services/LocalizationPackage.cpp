// Translation tables, the current language and token filling.
#include "platform/services/LocalizationPackage.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/log/PlatformLog.h"
#include "platform/storage/ContentReader.h"

namespace sg::platform {

// Holds one text table per language and answers lookups in the current one. The first language
// loaded becomes current and stays the fallback for names the current one lacks. Plain GetText
// finds a text and fills its tokens; the count overload first tries plural forms, and the values
// overload fills placeholders afterwards, using Phrase for those with a colon. Loading a directory
// carries on past a file that fails, and logs and returns a line for each failure.
std::vector<std::string> LocalizationPackage::LoadDirectory(
    const std::filesystem::path& directory, const std::vector<std::string>& languages) {
    std::vector<std::string> problems;
    for (const auto& language : languages) {
        const auto file = directory / (language + ".json");
        ContentProblems unread(file.string());
        const auto text = ReadContentFile(file, FileKind::Translation, unread);
        std::string error;
        if (!text)
            problems.push_back(unread.Lines().front());
        else if (!LoadLanguage(language, *text, &error, file.string()))
            problems.push_back(std::move(error));
    }
    for (const auto& line : problems) PlatformLog::Error(line);
    return problems;
}

bool LocalizationPackage::LoadLanguage(const std::string& language, std::string_view jsonText,
                                       std::string* error, std::string_view source) {
    // Filled on the side and stored only after a successful read, so a bad document leaves the
    // language's earlier table in place.
    Table table;
    const bool read =
        ReadContentDocument(
            jsonText, source.empty() ? language + ".json" : std::string(source), error,
            [&](const ContentReader& root) -> std::optional<bool> {
                root.ForEachMember([&](const std::string& name, const ContentReader& text) {
                    std::string value;
                    text.AsText(value);
                    // emplace does not overwrite: if a name comes twice, its first text stays.
                    table.emplace(name, std::move(value));
                });
                return true;
            })
            .has_value();
    if (!read) return false;
    // Reloading a language replaces its table but keeps its place in the order, so the fallback
    // language does not change.
    if (!_languages.contains(language)) _order.push_back(language);
    _languages.insert_or_assign(language, std::move(table));
    if (_current.empty()) _current = language;
    return true;
}

bool LocalizationPackage::HasLanguage(std::string_view language) const {
    return _languages.find(language) != _languages.end();
}

bool LocalizationPackage::SetCurrentLanguage(std::string_view language) {
    // An unknown language leaves the current one as it was and raises no event.
    if (!HasLanguage(language)) {
        PlatformLog::Error("Unknown language: " + std::string(language));
        return false;
    }
    _current = std::string(language);
    // Raised after _current is set, so listeners that fetch texts get the new language. Choosing
    // the current language again raises it too.
    LanguageChanged.Raise();
    return true;
}

// Null means the language or the name is absent; a text that exists but is empty is still found.
// The pointer refers into the table, so it must not be kept across a reload of that language.
const std::string* LocalizationPackage::Find(std::string_view language,
                                             std::string_view translationName) const {
    const auto table = _languages.find(language);
    if (table == _languages.end()) return nullptr;
    const auto text = table->second.find(translationName);
    return text == table->second.end() ? nullptr : &text->second;
}

bool LocalizationPackage::HasText(std::string_view language,
                                  std::string_view translationName) const {
    return Find(language, translationName) != nullptr;
}

std::string LocalizationPackage::GetText(std::string_view translationName) {
    if (const std::string* text = Find(_current, translationName)) return FillTokens(*text);
    // The set remembers language and name together, so a text looked up every frame is logged once
    // per language.
    if (_reportedMissing.emplace(_current, std::string(translationName)).second) {
        PlatformLog::Error("No " + (_current.empty() ? std::string("language") : _current) +
                           " text for \"" + std::string(translationName) + "\"");
    }
    // Next comes the first loaded language, and last the name itself, so a caller gets something
    // to show even without a translation.
    if (!_order.empty()) {
        if (const std::string* text = Find(_order.front(), translationName))
            return FillTokens(*text);
    }
    return std::string(translationName);
}

std::string_view LocalizationPackage::PluralForm(std::string_view language, double count) {
    const double magnitude = std::fabs(count);
    // Infinity and NaN are not whole. The upper bound also keeps the cast to long long below
    // within range.
    const bool whole = std::isfinite(magnitude) && magnitude == std::floor(magnitude) &&
                       magnitude < 9.0e15;  // past that a double has no fraction to speak of
    if (language == "Russian") {
        if (!whole) return "other";
        // The last two digits settle the exceptions: 21 is "one" but 11 is "many"; 22 is "few" but
        // 12 is "many". The sign was dropped above, so -1 counts like 1.
        const auto n = static_cast<long long>(magnitude);
        const long long last = n % 10, lastTwo = n % 100;
        if (last == 1 && lastTwo != 11) return "one";
        if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14)) return "few";
        return "many";
    }
    if (language == "Chinese") return "other";
    // English, Spanish and any language without rules of its own: one for exactly 1.
    return whole && magnitude == 1 ? "one" : "other";
}

std::string LocalizationPackage::FormatNumber(std::string_view language, double value) {
    // Formatted with a point first, then given a decimal comma where the language uses one: 2.5
    // reads "2,5" in Spanish.
    std::string text = fmt::format("{}", value);
    if (language == "Russian" || language == "Spanish")
        std::replace(text.begin(), text.end(), '.', ',');
    return text;
}

// A text for this very value wins: "coins" with 2.5 looks for "coins.2.5", with a point in every
// language. It is returned as written, with neither tokens nor {n} filled. Otherwise the plural
// lookup supplies the text and {n} becomes the number.
std::string LocalizationPackage::Phrase(std::string_view phrase, double value) {
    const std::string exact = fmt::format("{}.{}", phrase, value);
    if (const std::string* text = Find(_current, exact)) return *text;
    std::string text = GetText(phrase, value);
    const std::string number = FormatNumber(_current, value);
    // The search resumes behind the inserted number, so replaced text is not scanned again.
    for (std::size_t at = text.find("{n}"); at != std::string::npos;
         at = text.find("{n}", at + number.size()))
        text.replace(at, 3, number);
    return text;
}

std::string LocalizationPackage::GetText(std::string_view translationName, const Values& values) {
    // Tokens are filled before values, so a token wins over a value of the same name, and
    // placeholders inside a token's text are filled here as well.
    const std::string text = GetText(translationName);
    std::string out;
    out.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t open = text.find('{', at);
        // Without a complete pair of braces the loop ends, and the rest is copied unchanged after
        // it.
        const std::size_t close = open == std::string::npos ? open : text.find('}', open);
        if (close == std::string::npos) break;
        out.append(text, at, open - at);
        const std::string_view inside = std::string_view(text).substr(open + 1, close - open - 1);
        // "{count}" inserts the formatted number; "{count:coins}" looks up the value of "count"
        // and passes it to the phrase "coins". With no colon, substr takes the whole inside as the
        // name.
        const std::size_t colon = inside.find(':');
        const auto value = values.find(inside.substr(0, colon));
        if (value == values.end())
            out.append(text, open, close - open + 1);  // not ours: left as written
        else if (colon == std::string_view::npos)
            out += FormatNumber(_current, value->second);
        else
            out += Phrase(inside.substr(colon + 1), value->second);
        at = close + 1;
    }
    out.append(text, std::min(at, text.size()));
    return out;
}

std::string LocalizationPackage::GetText(std::string_view translationName, double count) {
    // For 3 in Russian this tries name#few, then name#other, and then the plain name. The forms
    // are sought in the current language only; just the plain name can fall back to the first
    // loaded one.
    for (std::string_view form : {PluralForm(_current, count), std::string_view("other")}) {
        std::string name(translationName);
        name += '#';
        name += form;
        if (const std::string* text = Find(_current, name)) return FillTokens(*text);
    }
    return GetText(translationName);
}

void LocalizationPackage::SetToken(std::string name, std::string value) {
    // Setting a token again replaces its value. Tables keep their placeholders, so the change
    // shows at the next lookup, but texts already handed out stay as they are.
    _tokens.insert_or_assign(std::move(name), std::move(value));
}

std::string LocalizationPackage::FillTokens(std::string_view text) const {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t open = text.find('{', i);
        if (open == std::string_view::npos) break;
        // An opening brace that is never closed ends the loop, and the text from there on is kept
        // as written.
        const std::size_t close = text.find('}', open + 1);
        if (close == std::string_view::npos) break;
        out.append(text.substr(i, open - i));
        const auto token = _tokens.find(text.substr(open + 1, close - open - 1));
        if (token != _tokens.end()) {
            // The value goes straight to the output, so braces inside it are not filled in this
            // pass.
            out.append(token->second);
        } else {
            // Unknown names keep their braces, which lets the values overload and Phrase find
            // their own placeholders later.
            out.append(text.substr(open, close - open + 1));
        }
        i = close + 1;
    }
    out.append(text.substr(i));
    return out;
}

}  // namespace sg::platform
