// Reading and checking the achievement catalogue.
#include "services/GamesServiceAchievements.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/storage/FileReader.h"

namespace sg {
namespace {

// The text member `key` of `object`, or an error line and nothing.
std::optional<std::string> Text(const nlohmann::json& object, const char* key,
                                std::string_view file, const std::string& where,
                                std::vector<std::string>& errors) {
    auto it = object.find(key);
    if (it == object.end() || !it->is_string()) {
        errors.push_back(fmt::format("{}: {}.{}: missing or not a text", file, where, key));
        return std::nullopt;
    }
    if (it->get_ref<const std::string&>().empty()) {
        errors.push_back(fmt::format("{}: {}.{}: empty", file, where, key));
        return std::nullopt;
    }
    return it->get<std::string>();
}

}  // namespace

std::optional<GamesServiceAchievements> GamesServiceAchievements::Parse(
    std::string_view text, std::string_view fileName, std::vector<std::string>* errorsOut) {
    std::vector<std::string> errors;
    GamesServiceAchievements out;
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        errors.push_back(fmt::format("{}: (file): not a JSON object", fileName));
    } else {
        auto board = root.find("leaderboard");
        if (board == root.end() || !board->is_object()) {
            errors.push_back(fmt::format("{}: leaderboard: missing or not an object", fileName));
        } else {
            auto id = Text(*board, "id", fileName, "leaderboard", errors);
            auto name = Text(*board, "nameTranslationName", fileName, "leaderboard", errors);
            if (id && name) out._leaderboard = {*id, *name};
        }
        auto list = root.find("achievements");
        if (list == root.end() || !list->is_array()) {
            errors.push_back(fmt::format("{}: achievements: missing or not a list", fileName));
        } else {
            std::vector<std::optional<Achievement>> byName(ACHIEVEMENT_NAMES.size());
            std::set<std::string> ids;
            std::set<std::string> mentioned;  // names with an entry, sound or not
            for (std::size_t i = 0; i < list->size(); ++i) {
                const nlohmann::json& entry = (*list)[i];
                const std::string where = fmt::format("achievements[{}]", i);
                if (!entry.is_object()) {
                    errors.push_back(fmt::format("{}: {}: not an object", fileName, where));
                    continue;
                }
                auto name = Text(entry, "name", fileName, where, errors);
                if (name) mentioned.insert(*name);
                auto id = Text(entry, "id", fileName, where, errors);
                auto title = Text(entry, "nameTranslationName", fileName, where, errors);
                auto info = Text(entry, "descriptionTranslationName", fileName, where, errors);
                if (!name || !id || !title || !info) continue;
                const auto known =
                    std::find(ACHIEVEMENT_NAMES.begin(), ACHIEVEMENT_NAMES.end(), *name);
                if (known == ACHIEVEMENT_NAMES.end()) {
                    errors.push_back(fmt::format("{}: {}.name: unknown achievement \"{}\"",
                                                 fileName, where, *name));
                    continue;
                }
                auto& slot = byName[static_cast<std::size_t>(known - ACHIEVEMENT_NAMES.begin())];
                if (slot) {
                    errors.push_back(
                        fmt::format("{}: {}.name: \"{}\" is listed twice", fileName, where, *name));
                    continue;
                }
                if (!ids.insert(*id).second || *id == out._leaderboard.id) {
                    errors.push_back(
                        fmt::format("{}: {}.id: \"{}\" is used twice", fileName, where, *id));
                    continue;
                }
                slot = Achievement{*name, *id, *title, *info};
            }
            for (std::size_t i = 0; i < byName.size(); ++i) {
                if (byName[i]) {
                    out._achievements.push_back(*byName[i]);
                } else if (!mentioned.contains(std::string(ACHIEVEMENT_NAMES[i]))) {
                    errors.push_back(fmt::format("{}: achievements: \"{}\" is missing", fileName,
                                                 ACHIEVEMENT_NAMES[i]));
                }
            }
        }
    }
    if (errorsOut) errorsOut->insert(errorsOut->end(), errors.begin(), errors.end());
    if (!errors.empty()) return std::nullopt;
    return out;
}

std::optional<GamesServiceAchievements> GamesServiceAchievements::Load(
    const std::filesystem::path& contentDirectory, std::vector<std::string>* errors) {
    const std::filesystem::path file = contentDirectory / std::string(FILE_NAME);
    const platform::FileRead text = platform::ReadWholeFile(file, platform::FileKind::Content);
    if (!text.Ok()) {
        if (errors) errors->push_back(fmt::format("{}: (file): {}", file.string(), text.problem));
        return std::nullopt;
    }
    return Parse(text.text, file.string(), errors);
}

const GamesServiceAchievements::Achievement* GamesServiceAchievements::FindByName(
    std::string_view name) const {
    for (const Achievement& a : _achievements)
        if (a.name == name) return &a;
    return nullptr;
}

const GamesServiceAchievements::Achievement* GamesServiceAchievements::FindById(
    std::string_view id) const {
    for (const Achievement& a : _achievements)
        if (a.id == id) return &a;
    return nullptr;
}

std::vector<platform::AchievementDescription> GamesServiceAchievements::ServiceAchievements()
    const {
    std::vector<platform::AchievementDescription> out;
    for (const Achievement& a : _achievements)
        out.push_back({a.id, a.nameTranslationName, a.descriptionTranslationName});
    return out;
}

std::vector<platform::LeaderboardDescription> GamesServiceAchievements::ServiceLeaderboards()
    const {
    return {{_leaderboard.id, _leaderboard.nameTranslationName}};
}

}  // namespace sg
