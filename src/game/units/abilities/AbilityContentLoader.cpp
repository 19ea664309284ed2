// Reads and checks the ability content files.
#include "units/abilities/AbilityContentLoader.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>

#include "platform/log/PlatformLog.h"
#include "platform/ui/RichText.h"
#include "units/abilities/AbilityType.h"

namespace sg {

namespace {

using platform::ContentReader;

// Turns the ability files into checked records. LoadAll walks the folder and hands each text to
// Parse, which finds the kind by the file's stem and runs Build on the parsed document. Build
// reads the common members, the look and the table of numbers, then lets the kind make the set-up
// from its own members. A refused file adds an error line and the loop goes on to the next. No
// state is kept between calls.
constexpr std::string_view kCommonMembers[] = {"abilityType",       "abilityInfoTranslationName",
                                               "abilitySprite",     "duration",
                                               "cooldownRemaining", "look"};

/// Every member that is neither common nor the kind's own is refused: a misspelt name would
/// otherwise leave the default in silence.
void RefuseUnknownMembers(const ContentReader& r, const AbilityKind& kind) {
    r.ForEachMember([&](const std::string& key, const ContentReader&) {
        const bool common = std::find(std::begin(kCommonMembers), std::end(kCommonMembers), key) !=
                            std::end(kCommonMembers);
        // Both lists have to keep step with the reads: a member that Build or a kind starts to
        // read is refused here until its name is added to kCommonMembers or to the kind's members.
        if (!common &&
            std::find(kind.members.begin(), kind.members.end(), key) == kind.members.end())
            r.Problem(key, "unknown field");
    });
}

AbilityLook ReadLook(const ContentReader& file) {
    const ContentReader r = *file.Object("look");
    r.Known({"overlay", "stoneSkin", "screenTint", "tintsMobs", "overlayAlpha", "fadeSeconds",
             "glowPulse"});
    AbilityLook look;
    look.overlay = AbilityContentLoader::ReadColour(r, "overlay");
    r.Flag("stoneSkin", look.stoneSkin);
    look.screenTint = AbilityContentLoader::ReadColour(r, "screenTint");
    r.Flag("tintsMobs", look.tintsMobs);
    r.Number("overlayAlpha", look.overlayAlpha, platform::Between(0, 1));
    r.Number("fadeSeconds", look.fadeSeconds, platform::AtLeast(0));
    // The two cases ask for opposite things: a stone skin must not have a glowPulse, while a glow
    // has to bring one with all its numbers above 0.
    if (look.stoneSkin) {
        if (r.Has("glowPulse")) r.Problem("glowPulse", "a stone skin does not pulse");
    } else {
        const ContentReader pulse = *r.Object("glowPulse");
        pulse.Known({"low", "high", "period"});
        pulse.Number("low", look.pulseLow, platform::Above(0));
        pulse.Number("high", look.pulseHigh, platform::Above(0));
        pulse.Number("period", look.pulsePeriod, platform::Above(0));
    }
    return look;
}

// Every number of the file outside its look, by member path ("abilityCollider.radius"), for the
// description texts to show.
void CollectNumbers(const platform::ContentJson& value, const std::string& path,
                    platform::LocalizationPackage::Values& out) {
    // Texts, flags and arrays match neither branch and leave no entry.
    if (value.is_number()) {
        out.emplace(path, value.get<double>());
    } else if (value.is_object()) {
        for (const auto& [key, member] : value.items()) {
            // Only the top-level look is left out; the path is empty nowhere else, so a nested
            // member called "look" would still be collected.
            if (path.empty() && key == "look") continue;
            std::string memberPath = path;
            if (!memberPath.empty()) memberPath += '.';
            memberPath += key;
            // For {"abilityCollider": {"radius": 2}} the path grows from "" to "abilityCollider"
            // to "abilityCollider.radius", and 2 is stored under the last.
            CollectNumbers(member, memberPath, out);
        }
    }
}

std::optional<AbilityContent> Build(const ContentReader& r, const std::string& name,
                                    const AbilityKind& kind) {
    // Comes before the reads so that a misspelt "duratoin" is reported as an unknown field, not as
    // a missing duration.
    RefuseUnknownMembers(r, kind);
    AbilityContent content;
    content.name = name;
    r.Enum("abilityType", content.settings.abilityType, ParseAbilityType);
    r.NonEmptyText("abilityInfoTranslationName", content.settings.abilityInfoTranslationName);
    r.NonEmptyText("abilitySprite", content.abilitySprite);
    r.Number("duration", content.settings.duration, platform::AtLeast(0));
    r.Integer("cooldownRemaining", content.settings.cooldownCount, platform::AtLeast(1));
    content.look = ReadLook(r);
    // Works on the raw document, so the numbers of the kind's own members get in without the kind
    // doing anything.
    CollectNumbers(r.Value(), "", content.descriptionValues);
    content.setup = kind.read(r);
    // An empty std::function tests false; refusing it here lets users of the record call setup
    // without a check.
    if (!content.setup) r.Problem("its template made no set-up");
    return content;
}

}  // namespace

platform::Color AbilityContentLoader::ReadColour(const ContentReader& reader,
                                                 std::string_view member) {
    std::string text;
    reader.Text(member, text);
    // Seven characters are "#" and six digits, nine add two for alpha. A short "#fff" has four and
    // is refused, as is a text without "#", before ParseColorValue sees it.
    const bool hex = !text.empty() && text.front() == '#' && (text.size() == 7 || text.size() == 9);
    const std::optional<platform::Color> colour =
        hex ? platform::ParseColorValue(text) : std::nullopt;
    if (!colour) reader.Problem(member, fmt::format("\"{}\" is not a #rrggbb colour", text));
    return colour.value_or(platform::Color::White());
}

std::optional<AbilityContent> AbilityContentLoader::Parse(std::string_view text,
                                                          std::string_view fileName,
                                                          const AbilityKinds& kinds,
                                                          std::string* error) {
    // "content/abilities/AshmoAbility.json" gives "AshmoAbility", which has to match a key of
    // `kinds` exactly.
    const std::string name = std::filesystem::path(fileName).stem().string();
    const auto kind = kinds.find(name);
    if (kind == kinds.end()) {
        if (error) *error = fmt::format("{}: (file): no ability template of this name", fileName);
        return std::nullopt;
    }
    return platform::ReadContentDocument(
        text, std::string(fileName), error,
        [&](const ContentReader& r) { return Build(r, name, kind->second); });
}

AbilityContentLoadResult AbilityContentLoader::LoadAll(
    const std::filesystem::path& contentDirectory, const AbilityKinds& kinds) {
    AbilityContentLoadResult result;
    const std::filesystem::path folder = contentDirectory / FOLDER;
    // A missing folder does not end the load; the check at the end still runs over the kinds.
    if (!std::filesystem::is_directory(folder))
        result.errors.push_back(fmt::format("{}: (folder): missing", folder.string()));
    std::set<std::string, std::less<>> found;
    for (const auto& file : platform::ContentJsonFiles(folder)) {
        // Noted before the file is read, so a file that is refused gets its own error and is not
        // reported as missing too.
        found.insert(file.stem().string());
        platform::ContentProblems problems(file.string());
        const auto text = platform::ReadContentFile(file, platform::FileKind::Content, problems);
        if (!text) {
            // Relies on a failed read having left at least one line in `problems`; front() of an
            // empty list would be undefined.
            result.errors.push_back(problems.Lines().front());
            continue;
        }
        std::string error;
        if (auto ability = Parse(*text, file.string(), kinds, &error))
            result.abilities.push_back(std::move(*ability));
        else
            result.errors.push_back(std::move(error));
    }
    // The reverse check: with kinds A and B and only A.json in the folder, B gets a "missing"
    // line.
    for (const auto& [name, kind] : kinds)
        if (!found.contains(name))
            result.errors.push_back(
                fmt::format("{}: (file): missing", (folder / (name + ".json")).string()));
    for (const auto& error : result.errors) platform::PlatformLog::Error(error);
    return result;
}

}  // namespace sg
