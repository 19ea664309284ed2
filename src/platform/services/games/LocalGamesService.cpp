// The local games service: records in memory and in one JSON file, written atomically.
#include "platform/services/games/LocalGamesService.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>
#include <system_error>

#include <unistd.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/log/PlatformLog.h"
#include "platform/storage/FileReader.h"

namespace sg::platform {

// Keeps achievement progress and leaderboard scores in two maps keyed by id and mirrors them to a
// JSON file when a path was given. The file constructor fills the maps through Load; from then on
// the maps are the working copy, and ReportProgress and ReportScore change them first and then
// call Save, which writes the whole state out. An empty _file turns Load and Save into no-ops,
// both for the in-memory service and after a damaged file could not be moved away. Configure
// narrows the accepted ids, so it belongs before the first report. No lock guards this state.
std::string_view ToString(SignInStatus status) {
    switch (status) {
        case SignInStatus::Success:
            return "Success";
        case SignInStatus::Canceled:
            return "Canceled";
        case SignInStatus::NetworkError:
            return "NetworkError";
        case SignInStatus::InternalError:
            return "InternalError";
    }
    // Reached when the value matches no enumerator, for instance after a cast from an integer.
    return "Unknown";
}

namespace {

std::string Format(std::chrono::system_clock::time_point when, const char* pattern) {
    const std::time_t t = std::chrono::system_clock::to_time_t(when);
    std::tm utc{};
    gmtime_r(&t, &utc);
    // The ISO pattern yields 20 characters for a four-digit year and the file suffix pattern 15,
    // plus the terminator. strftime leaves the buffer unspecified when the text does not fit, so a
    // longer pattern needs a larger buffer.
    char buffer[40];
    std::strftime(buffer, sizeof buffer, pattern, &utc);
    return buffer;
}

// Appends to the last name instead of adding a path component: "a.json" with ".tmp" becomes
// "a.json.tmp", still in the same directory.
std::filesystem::path WithSuffix(const std::filesystem::path& path, std::string_view suffix) {
    return std::filesystem::path(path.string() + std::string(suffix));
}

// Dates are compared as text, which matches time order for the fixed-width UTC stamps that IsoUtc
// makes.
bool BetterFirst(const LeaderboardEntry& a, const LeaderboardEntry& b) {
    if (a.score != b.score) return a.score > b.score;
    return a.date < b.date;
}

}  // namespace

LocalGamesService::LocalGamesService() : _clock(std::chrono::system_clock::now) {}

// An empty clock is replaced by the system clock, because calling an empty std::function throws.
LocalGamesService::LocalGamesService(std::filesystem::path file, Clock clock)
    : _file(std::move(file)),
      _clock(clock ? std::move(clock) : Clock(std::chrono::system_clock::now)) {
    // Runs in the body, once every member is initialised: Load fills the maps and may need _clock
    // to name a damaged file.
    Load();
}

std::string LocalGamesService::IsoUtc(std::chrono::system_clock::time_point when) {
    return Format(when, "%Y-%m-%dT%H:%M:%SZ");
}

std::string LocalGamesService::Now() const {
    return IsoUtc(_clock());
}

// Replaces the lists but leaves the records alone. A recorded id that is no longer listed stays in
// the map and is saved again.
void LocalGamesService::Configure(std::vector<AchievementDescription> achievements,
                                  std::vector<LeaderboardDescription> leaderboards) {
    _achievements = std::move(achievements);
    _leaderboards = std::move(leaderboards);
}

bool LocalGamesService::KnowsAchievement(std::string_view id) const {
    // With no list configured any non-empty id passes. Leaderboards are judged by their own list,
    // so configuring one kind does not restrict the other.
    if (_achievements.empty()) return !id.empty();
    return std::any_of(_achievements.begin(), _achievements.end(),
                       [&](const AchievementDescription& a) { return a.id == id; });
}

bool LocalGamesService::KnowsLeaderboard(std::string_view id) const {
    if (_leaderboards.empty()) return !id.empty();
    return std::any_of(_leaderboards.begin(), _leaderboards.end(),
                       [&](const LeaderboardDescription& l) { return l.id == id; });
}

void LocalGamesService::Authenticate(std::function<void(SignInStatus)> done) {
    _authenticated = true;
    // The callback runs before this method returns, with the flag already set, so IsAuthenticated
    // is true inside it.
    if (done) done(SignInStatus::Success);
}

void LocalGamesService::ReportProgress(std::string_view achievementId, double progress, Done done) {
    bool ok = false;
    if (!KnowsAchievement(achievementId)) {
        PlatformLog::Error(fmt::format("Games service: unknown achievement \"{}\"", achievementId));
    } else if (!(progress >= 0)) {
        // The negated test also brings NaN here, since ordered comparisons with NaN are false; a
        // plain "progress < 0" would let it through.
        PlatformLog::Error(fmt::format("Games service: achievement \"{}\" refused progress {}",
                                       achievementId, progress));
    } else {
        // The map's std::less<> allows a lookup by string_view; a string is built just for a new
        // key.
        auto it = _records.find(achievementId);
        if (it == _records.end()) it = _records.emplace(std::string(achievementId), Record{}).first;
        Record& record = it->second;
        const double clamped = std::min(progress, 100.0);
        bool changed = false;
        // Progress can only rise: with 60 recorded, a report of 40 changes nothing and 75 raises
        // it.
        if (clamped > record.progress) {
            record.progress = clamped;
            changed = true;
        }
        // The flag, not the number, decides whether to stamp, so reporting 100 again keeps the
        // first unlock time.
        if (!record.unlocked && record.progress >= 100) {
            record.unlocked = true;
            record.unlockedAt = Now();
            changed = true;
        }
        // A report that changes nothing answers true without touching the disk. This includes 0
        // for a new id, whose empty record then waits for a later Save.
        ok = changed ? Save() : true;
    }
    if (done) done(ok);
}

void LocalGamesService::ReportScore(std::string_view leaderboardId, std::int64_t score, Done done) {
    bool ok = false;
    if (!KnowsLeaderboard(leaderboardId)) {
        PlatformLog::Error(fmt::format("Games service: unknown leaderboard \"{}\"", leaderboardId));
    } else {
        auto it = _scores.find(leaderboardId);
        if (it == _scores.end())
            it = _scores.emplace(std::string(leaderboardId), std::vector<LeaderboardEntry>{}).first;
        std::vector<LeaderboardEntry>& board = it->second;
        const bool known = std::any_of(board.begin(), board.end(),
                                       [&](const LeaderboardEntry& e) { return e.score == score; });
        // The size test comes first and so also guards back() on an empty board. back() is the
        // lowest score because the board is kept sorted: on a full board ending in 500, 500 does
        // not get in and 501 does.
        const bool makesTheBoard = board.size() < LEADERBOARD_KEEP || score > board.back().score;
        if (!known && makesTheBoard) {
            board.push_back({score, Now()});
            // Sort before cutting: the new score was appended last, so trimming an 11-entry board
            // first would drop it instead of the lowest one.
            std::stable_sort(board.begin(), board.end(), BetterFirst);
            if (board.size() > LEADERBOARD_KEEP) board.resize(LEADERBOARD_KEEP);
            ok = Save();
        } else {
            ok = true;
        }
    }
    if (done) done(ok);
}

// Walks the configured list, in its order. An achievement without a record keeps the default
// state, and recorded ids that are not listed do not appear.
std::vector<AchievementState> LocalGamesService::Achievements() const {
    std::vector<AchievementState> out;
    out.reserve(_achievements.size());
    for (const AchievementDescription& description : _achievements) {
        AchievementState state;
        state.description = description;
        if (auto it = _records.find(description.id); it != _records.end()) {
            state.progress = it->second.progress;
            state.unlocked = it->second.unlocked;
            state.unlockedAt = it->second.unlockedAt;
        }
        out.push_back(std::move(state));
    }
    return out;
}

std::vector<LeaderboardEntry> LocalGamesService::Scores(std::string_view leaderboardId) const {
    auto it = _scores.find(leaderboardId);
    return it == _scores.end() ? std::vector<LeaderboardEntry>{} : it->second;
}

void LocalGamesService::Load() {
    if (_file.empty()) return;
    const FileRead text = ReadWholeFile(_file, FileKind::Settings);
    // An absent file is a normal first start; the first Save creates it.
    if (text.outcome == FileReadOutcome::Missing) return;
    if (!text.Ok()) {
        SetFileAside("it is " + text.problem);
        return;
    }
    // With exceptions switched off, malformed text gives a discarded value instead of a throw,
    // hence the check that follows.
    const nlohmann::json root = nlohmann::json::parse(text.text, nullptr, false);
    if (root.is_discarded()) {
        SetFileAside("it is not JSON");
        return;
    }
    if (!root.is_object()) {
        SetFileAside("its root is not an object");
        return;
    }
    // Problems are counted so that the readable entries still load. A section of the wrong shape
    // counts as one, and an absent section is not a problem.
    int bad = 0;
    if (auto a = root.find("achievements"); a != root.end()) {
        if (!a->is_object()) {
            ++bad;
        } else {
            for (auto it = a->begin(); it != a->end(); ++it) {
                const nlohmann::json& e = it.value();
                // The order matters: the key must exist before the const operator[] may be used,
                // and the type must fit before get or value, which throw on a mismatch.
                if (!e.is_object() || !e.contains("progress") || !e["progress"].is_number() ||
                    !(e["progress"].get<double>() >= 0 && e["progress"].get<double>() <= 100) ||
                    (e.contains("unlocked") && !e["unlocked"].is_boolean()) ||
                    (e.contains("unlockedAt") && !e["unlockedAt"].is_string())) {
                    ++bad;
                    continue;
                }
                Record record;
                record.progress = e["progress"].get<double>();
                // An entry holding just a progress of 100 loads as unlocked with an empty time,
                // and ReportProgress will not stamp it later.
                record.unlocked = e.value("unlocked", false) || record.progress >= 100;
                record.unlockedAt = e.value("unlockedAt", std::string());
                _records[it.key()] = std::move(record);
            }
        }
    }
    if (auto l = root.find("leaderboards"); l != root.end()) {
        if (!l->is_object()) {
            ++bad;
        } else {
            for (auto it = l->begin(); it != l->end(); ++it) {
                if (!it.value().is_array()) {
                    ++bad;
                    continue;
                }
                std::vector<LeaderboardEntry> board;
                for (const nlohmann::json& e : it.value()) {
                    // is_number_integer also accepts unsigned values, which could be too large for
                    // int64: 9223372036854775808 is counted as bad here rather than wrapping to a
                    // negative score.
                    if (!e.is_object() || !e.contains("score") || !e["score"].is_number_integer() ||
                        (e["score"].is_number_unsigned() &&
                         e["score"].get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)) ||
                        !e.contains("date") || !e["date"].is_string()) {
                        ++bad;
                        continue;
                    }
                    const std::int64_t score = e["score"].get<std::int64_t>();
                    // Keeps scores distinct, as ReportScore does. The first occurrence in the file
                    // stays, and a repeat is not counted as damage.
                    if (std::any_of(board.begin(), board.end(),
                                    [&](const LeaderboardEntry& b) { return b.score == score; }))
                        continue;
                    board.push_back({score, e["date"].get<std::string>()});
                }
                // Restores what ReportScore relies on, best first and at most LEADERBOARD_KEEP
                // entries, whatever order or length the file had.
                std::stable_sort(board.begin(), board.end(), BetterFirst);
                if (board.size() > LEADERBOARD_KEEP) board.resize(LEADERBOARD_KEEP);
                _scores[it.key()] = std::move(board);
            }
        }
    }
    if (bad > 0) {
        // Must come before Save, whose rename would replace the damaged file. If the move fails,
        // _file is empty and that Save writes nothing.
        SetFileAside(fmt::format("{} entr{} could not be read and {} left out", bad,
                                 bad == 1 ? "y" : "ies", bad == 1 ? "was" : "were"));
        // The sound entries go back on disk at once, or a restart before the next report
        // would find no file at all.
        Save();
    }
}

void LocalGamesService::SetFileAside(const std::string& problem) {
    namespace fs = std::filesystem;
    const std::string base = ".corrupt-" + Format(_clock(), "%Y%m%d-%H%M%S");
    std::error_code ec;
    fs::path target;
    // Files set aside within the same second get "-1", "-2" and so on. If the existence check
    // itself fails it returns false, which ends the loop and leaves the rename to report the
    // trouble.
    for (int n = 0;; ++n) {
        target = WithSuffix(_file, n == 0 ? base : base + "-" + std::to_string(n));
        if (!fs::exists(target, ec)) break;
    }
    fs::rename(_file, target, ec);
    if (ec) {
        // Logged before _file is cleared, because the message prints that path.
        PlatformLog::Error(fmt::format(
            "Games service file {} is damaged ({}) and could not be set aside: {}; it is left "
            "as it is and nothing is recorded there",
            _file.string(), problem, ec.message()));
        // Writing over it would lose what is left of it.
        _file.clear();
        return;
    }
    _setAside = target;
    PlatformLog::Error(fmt::format("Games service file {} is damaged ({}); set aside as {}",
                                   _file.string(), problem, target.string()));
}

bool LocalGamesService::Save() {
    // With no file there is nothing to write, and reports are answered as successful.
    if (_file.empty()) return true;
    // ordered_json keeps insertion order, so the file layout is stable; the ids come out sorted
    // from the maps.
    nlohmann::ordered_json root = nlohmann::ordered_json::object();
    nlohmann::ordered_json achievements = nlohmann::ordered_json::object();
    for (const auto& [id, record] : _records) {
        nlohmann::ordered_json e = nlohmann::ordered_json::object();
        e["progress"] = record.progress;
        e["unlocked"] = record.unlocked;
        // Left out when empty; Load reads a missing time as empty again.
        if (!record.unlockedAt.empty()) e["unlockedAt"] = record.unlockedAt;
        achievements[id] = std::move(e);
    }
    nlohmann::ordered_json leaderboards = nlohmann::ordered_json::object();
    for (const auto& [id, board] : _scores) {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const LeaderboardEntry& entry : board)
            list.push_back({{"score", entry.score}, {"date", entry.date}});
        leaderboards[id] = std::move(list);
    }
    root["achievements"] = std::move(achievements);
    root["leaderboards"] = std::move(leaderboards);
    const std::string text = root.dump(2) + "\n";

    // The temporary file sits beside the real one, since a rename cannot cross file systems.
    const std::filesystem::path temp = WithSuffix(_file, ".tmp");
    std::error_code ec;
    // The error code is not examined here: if the directory is still missing, fopen fails and that
    // decides the result.
    if (_file.has_parent_path()) std::filesystem::create_directories(_file.parent_path(), ec);
    std::FILE* out = std::fopen(temp.c_str(), "wb");
    bool ok = out != nullptr;
    if (ok) {
        ok = std::fwrite(text.data(), 1, text.size(), out) == text.size();
        // Each call stands before "&& ok" so that it runs even after an earlier failure; otherwise
        // a short write would leave the file open. fflush precedes fsync because fsync does not
        // see data still in the stdio buffer.
        ok = std::fflush(out) == 0 && ok;
        ok = ::fsync(::fileno(out)) == 0 && ok;
        ok = std::fclose(out) == 0 && ok;
    }
    if (ok) {
        std::filesystem::rename(temp, _file, ec);
        ok = !ec;
    }
    if (!ok) {
        // Clears away a partial temporary file. The error code overload does not throw, so it does
        // not matter if the file was never created.
        std::filesystem::remove(temp, ec);
        PlatformLog::Error(fmt::format("Games service: cannot write {}", _file.string()));
    }
    return ok;
}

}  // namespace sg::platform
