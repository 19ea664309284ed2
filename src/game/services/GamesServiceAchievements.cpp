// Reading and checking the achievement catalogue.
#include "services/GamesServiceAchievements.h"

#include <algorithm>
#include <set>

#include <fmt/format.h>

#include "platform/storage/ContentReader.h"

namespace sg {

using platform::ContentReader;
using platform::Required;

// Turns the catalogue's JSON into a checked list of achievements plus a leaderboard, and answers
// lookups by name or id. Load reads the file and hands its text to Parse, which gathers problems
// as it goes instead of stopping at the first, then refuses the whole catalogue if there were any.
// Entries may stand in any order in the file, because they are sorted into ACHIEVEMENT_NAMES order
// before being stored.
std::optional<GamesServiceAchievements> GamesServiceAchievements::Parse(
    std::string_view text, std::string_view fileName, std::vector<std::string>* errorsOut) {
    platform::ContentProblems problems{std::string(fileName)};
    GamesServiceAchievements out;
    const auto doc = platform::ParseContentJson(text, problems);
    const auto root = doc ? ContentReader::Root(*doc, problems) : std::nullopt;
    if (root) root->Known({"leaderboard", "achievements"});
    // The leaderboard is read before the achievements because their ids are compared with its id
    // further down.
    if (const auto board = root ? root->Object("leaderboard") : std::nullopt) {
        board->Known({"id", "nameTranslationName"});
        std::string id, name;
        const bool hasId = board->NonEmptyText("id", id);
        const bool hasName = board->NonEmptyText("nameTranslationName", name);
        if (hasId && hasName) out._leaderboard = {id, name};
    }
    if (const auto list = root ? root->List("achievements", Required) : std::nullopt) {
        // One slot per known name, at the same index as in ACHIEVEMENT_NAMES;
        // "achievement_amanita" goes to slot 10 wherever the file lists it.
        std::vector<std::optional<Achievement>> byName(ACHIEVEMENT_NAMES.size());
        std::set<std::string> ids;
        std::set<std::string> mentioned;  // names with an entry, sound or not
        list->ForEachObject([&](const ContentReader& entry, std::size_t) {
            entry.Known({"name", "id", "nameTranslationName", "descriptionTranslationName"});
            std::string name, id, title, info;
            const bool hasName = entry.NonEmptyText("name", name);
            // Noted before the other checks, so an entry refused for another reason is not
            // reported as missing too.
            if (hasName) mentioned.insert(name);
            const bool hasId = entry.NonEmptyText("id", id);
            const bool hasTitle = entry.NonEmptyText("nameTranslationName", title);
            const bool hasInfo = entry.NonEmptyText("descriptionTranslationName", info);
            // Tested only after all four fields were read, so one pass reports every bad field of
            // the entry.
            if (!hasName || !hasId || !hasTitle || !hasInfo) return;
            const auto known = std::find(ACHIEVEMENT_NAMES.begin(), ACHIEVEMENT_NAMES.end(), name);
            if (known == ACHIEVEMENT_NAMES.end()) {
                entry.Problem("name", fmt::format("unknown achievement \"{}\"", name));
                return;
            }
            auto& slot = byName[static_cast<std::size_t>(known - ACHIEVEMENT_NAMES.begin())];
            if (slot) {
                entry.Problem("name", fmt::format("\"{}\" is listed twice", name));
                return;
            }
            // Entry ids are non-empty here, so a leaderboard that was not accepted, whose id is
            // still empty, cannot cause a false match.
            if (!ids.insert(id).second || id == out._leaderboard.id) {
                entry.Problem("id", fmt::format("\"{}\" is used twice", id));
                return;
            }
            slot = Achievement{name, id, title, info};
        });
        for (std::size_t i = 0; i < byName.size(); ++i) {
            // An empty slot is a problem of its own only when no entry carried the name; otherwise
            // the entry's own problem is already recorded.
            if (byName[i])
                out._achievements.push_back(*byName[i]);
            else if (!mentioned.contains(std::string(ACHIEVEMENT_NAMES[i])))
                list->Problem(fmt::format("\"{}\" is missing", ACHIEVEMENT_NAMES[i]));
        }
    }
    if (errorsOut) {
        const auto lines = problems.Lines();
        errorsOut->insert(errorsOut->end(), lines.begin(), lines.end());
    }
    // The result may be partly filled at this point, so a single problem is enough to discard it.
    if (!problems.Empty()) return std::nullopt;
    return out;
}

std::optional<GamesServiceAchievements> GamesServiceAchievements::Load(
    const std::filesystem::path& contentDirectory, std::vector<std::string>* errors) {
    const std::filesystem::path file = contentDirectory / std::string(FILE_NAME);
    platform::ContentProblems problems(file.string());
    const auto text = platform::ReadContentFile(file, platform::FileKind::Content, problems);
    if (!text) {
        // A read failure replaces the caller's list, whereas Parse appends to it.
        if (errors) *errors = problems.Lines();
        return std::nullopt;
    }
    return Parse(*text, file.string(), errors);
}

// The pointer leads into this catalogue's own vector, so it is valid only while the catalogue
// lives unchanged; null means no such name.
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
