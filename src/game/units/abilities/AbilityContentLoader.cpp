// Reads and checks the ability content files.
#include "units/abilities/AbilityContentLoader.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <set>

#include "platform/log/PlatformLog.h"
#include "platform/ui/RichText.h"
#include "units/abilities/AbilityType.h"

namespace sg {

namespace {

constexpr std::array<std::string_view, 6> kCommonMembers = {
    "abilityType", "abilityInfoTranslationName", "abilitySprite",
    "duration",    "cooldownRemaining",          "look"};
constexpr std::array<std::string_view, 4> kLookMembers = {"overlay", "stoneSkin", "screenTint",
                                                          "tintsMobs"};

template <class Known>
void RefuseUnknownMembers(const ContentJsonReader& reader, const nlohmann::json& object,
                          const Known& known) {
    for (const auto& [member, value] : object.items())
        if (std::find(known.begin(), known.end(), member) == known.end())
            throw reader.Refuse(member, "unknown member");
}

AbilityLook ReadLook(const ContentJsonReader& file, const nlohmann::json& object) {
    const ContentJsonReader r = file.Object("look");
    RefuseUnknownMembers(r, object.at("look"), kLookMembers);
    AbilityLook look;
    look.overlay = AbilityContentLoader::ReadColour(r, "overlay");
    r.Flag("stoneSkin", look.stoneSkin);
    look.screenTint = AbilityContentLoader::ReadColour(r, "screenTint");
    r.Flag("tintsMobs", look.tintsMobs);
    return look;
}

AbilityContent Build(const nlohmann::json& json, const std::string& name, const AbilityKind& kind) {
    if (!json.is_object())
        throw ContentRefusal{
            "(file)", fmt::format("wrong type: expected an object, found {}", json.type_name())};
    const ContentJsonReader r(json, "");
    std::vector<std::string_view> known(kCommonMembers.begin(), kCommonMembers.end());
    known.insert(known.end(), kind.members.begin(), kind.members.end());
    RefuseUnknownMembers(r, json, known);

    AbilityContent content;
    content.name = name;
    r.Name("abilityType", content.settings.abilityType, ParseAbilityType);
    r.Text("abilityInfoTranslationName", content.settings.abilityInfoTranslationName);
    if (content.settings.abilityInfoTranslationName.empty())
        throw r.Refuse("abilityInfoTranslationName", "empty");
    r.Text("abilitySprite", content.abilitySprite);
    r.Number("duration", content.settings.duration);
    if (!(content.settings.duration >= 0)) throw r.Refuse("duration", "negative");
    r.Integer("cooldownRemaining", content.settings.cooldownCount);
    if (content.settings.cooldownCount < 1)
        throw r.Refuse("cooldownRemaining", "must be at least 1 kill");
    content.look = ReadLook(r, json);
    content.setup = kind.read(r);
    if (!content.setup) throw ContentRefusal{"(file)", "its template made no set-up"};
    return content;
}

}  // namespace

platform::Color AbilityContentLoader::ReadColour(const ContentJsonReader& reader,
                                                 std::string_view member) {
    std::string text;
    reader.Text(member, text);
    const bool hex = !text.empty() && text.front() == '#' && (text.size() == 7 || text.size() == 9);
    const std::optional<platform::Color> colour =
        hex ? platform::ParseColorValue(text) : std::nullopt;
    if (!colour) throw reader.Refuse(member, fmt::format("\"{}\" is not a #rrggbb colour", text));
    return *colour;
}

std::optional<AbilityContent> AbilityContentLoader::Parse(std::string_view text,
                                                          std::string_view fileName,
                                                          const AbilityKinds& kinds,
                                                          std::string* error) {
    const std::string name = std::filesystem::path(fileName).stem().string();
    const auto kind = kinds.find(name);
    if (kind == kinds.end()) {
        if (error) *error = fmt::format("{}: (file): no ability template of this name", fileName);
        return std::nullopt;
    }
    try {
        return Build(nlohmann::json::parse(text), name, kind->second);
    } catch (const ContentRefusal& refusal) {
        if (error) *error = fmt::format("{}: {}: {}", fileName, refusal.field, refusal.problem);
    } catch (const nlohmann::json::exception& e) {
        if (error) *error = fmt::format("{}: (file): not valid JSON: {}", fileName, e.what());
    }
    return std::nullopt;
}

AbilityContentLoadResult AbilityContentLoader::LoadAll(
    const std::filesystem::path& contentDirectory, const AbilityKinds& kinds) {
    AbilityContentLoadResult result;
    const std::filesystem::path folder = contentDirectory / FOLDER;
    if (!std::filesystem::is_directory(folder))
        result.errors.push_back(fmt::format("{}: (folder): missing", folder.string()));
    std::set<std::string, std::less<>> found;
    for (const auto& file : ContentJsonFiles(folder)) {
        found.insert(file.stem().string());
        std::string text, problem;
        if (!ReadContentText(file, text, &problem)) {
            result.errors.push_back(
                fmt::format("{}: (file): {}", file.filename().string(), problem));
            continue;
        }
        std::string error;
        if (auto ability = Parse(text, file.filename().string(), kinds, &error))
            result.abilities.push_back(std::move(*ability));
        else
            result.errors.push_back(std::move(error));
    }
    for (const auto& [name, kind] : kinds)
        if (!found.contains(name))
            result.errors.push_back(fmt::format("{}.json: (file): missing", name));
    for (const auto& error : result.errors) platform::PlatformLog::Error(error);
    return result;
}

}  // namespace sg
