// The games service of a device without one: everything is kept in a JSON file on the device.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/games/IGamesService.h"

namespace sg::platform {

/// Sign-in always succeeds: there is no account to reach. Answers come at once, on the calling
/// (main) thread.
///
/// Achievements: progress is clamped to [0, 100] and never goes back; reaching 100 unlocks the
/// achievement and stamps the UTC time once. NaN or negative progress is refused. Once the game
/// has configured its entry, an id it did not list is refused (as a real service would).
///
/// Leaderboards: the player's LEADERBOARD_KEEP best distinct scores, best first; a score already
/// on the board keeps its first date (the game reports its best score after every lost run).
///
/// The file (FILE_NAME in the data directory; none at all keeps everything in memory) is
/// rewritten after every change that took: a temporary file is written, flushed to disk and
/// renamed over the old one, so a crash leaves either the old file or the new one. A file that
/// cannot be read (not JSON, wrong shape, bad entries) is renamed to
/// "<name>.corrupt-<UTC yyyymmdd-hhmmss>" with one line in the platform error log; the sound
/// entries are kept and the file is written afresh at the next change. A write that fails is
/// answered false and logged; the change is kept in memory and written with the next one.
class LocalGamesService final : public IGamesService {
public:
    static constexpr std::string_view FILE_NAME = "games_service.json";
    static constexpr std::string_view DISPLAY_NAME = "Local Games";
    static constexpr std::size_t LEADERBOARD_KEEP = 10;

    using Clock = std::function<std::chrono::system_clock::time_point()>;

    /// Kept in memory only.
    LocalGamesService();
    /// Recorded in `file`, which is read now.
    explicit LocalGamesService(std::filesystem::path file, Clock clock = {});

    [[nodiscard]] std::string_view DisplayName() const override { return DISPLAY_NAME; }
    void Configure(std::vector<AchievementDescription> achievements,
                   std::vector<LeaderboardDescription> leaderboards) override;
    void Authenticate(std::function<void(SignInStatus)> done) override;
    [[nodiscard]] bool IsAuthenticated() const override { return _authenticated; }
    void ReportProgress(std::string_view achievementId, double progress, Done done = {}) override;
    void ReportScore(std::string_view leaderboardId, std::int64_t score, Done done = {}) override;
    [[nodiscard]] std::vector<AchievementState> Achievements() const override;
    [[nodiscard]] std::vector<LeaderboardDescription> Leaderboards() const override {
        return _leaderboards;
    }
    [[nodiscard]] std::vector<LeaderboardEntry> Scores(
        std::string_view leaderboardId) const override;

    /// Where the records live (empty in memory).
    [[nodiscard]] const std::filesystem::path& File() const { return _file; }
    /// Where the last damaged file was set aside, if one was.
    [[nodiscard]] const std::optional<std::filesystem::path>& SetAside() const { return _setAside; }

    /// "yyyy-mm-ddThh:mm:ssZ" of a time point.
    static std::string IsoUtc(std::chrono::system_clock::time_point when);

private:
    struct Record {
        double progress = 0;
        bool unlocked = false;
        std::string unlockedAt;
    };

    void Load();
    void SetFileAside(const std::string& problem);
    bool Save();
    std::string Now() const;
    bool KnowsAchievement(std::string_view id) const;
    bool KnowsLeaderboard(std::string_view id) const;

    std::filesystem::path _file;
    Clock _clock;
    bool _authenticated = false;
    std::vector<AchievementDescription> _achievements;
    std::vector<LeaderboardDescription> _leaderboards;
    std::map<std::string, Record, std::less<>> _records;
    std::map<std::string, std::vector<LeaderboardEntry>, std::less<>> _scores;
    std::optional<std::filesystem::path> _setAside;
};

}  // namespace sg::platform
