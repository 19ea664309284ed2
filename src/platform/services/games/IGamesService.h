// The games service: sign-in, achievement progress, best-score leaderboards and their screens.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sg::platform {

/// The outcome of a sign-in, named as the status text shows it.
enum class SignInStatus : std::int32_t {
    Success = 0,
    Canceled = 1,
    NetworkError = 2,
    InternalError = 3,
};

std::string_view ToString(SignInStatus status);

/// One achievement of the game's entry in the service. `name` and `description` are what the
/// game gave when it configured the service (this game gives translation names).
struct AchievementDescription {
    std::string id;
    std::string name;
    std::string description;
};

/// One leaderboard of the game's entry in the service.
struct LeaderboardDescription {
    std::string id;
    std::string name;
};

/// What the service knows about one achievement of the player.
struct AchievementState {
    AchievementDescription description;
    /// 0 to 100; 100 is complete.
    double progress = 0;
    bool unlocked = false;
    /// When it was unlocked, UTC ("2024-05-01T12:34:56Z"); empty while locked.
    std::string unlockedAt;
};

/// One of the player's scores on a leaderboard, with the UTC time it was first reported.
struct LeaderboardEntry {
    std::int64_t score = 0;
    std::string date;
};

/// Which built-in screen the game asked for.
enum class GamesScreen : std::int32_t { Achievements = 0, Leaderboard = 1 };

/// Every answer arrives on the main thread. A report's answer says whether the service took it;
/// the game only logs it, so no report can fail the game.
class IGamesService {
public:
    using Done = std::function<void(bool success)>;
    /// Opens one of the service's screens; `leaderboardId` is empty for the achievements.
    using ScreenPresenter = std::function<void(GamesScreen screen, std::string_view leaderboardId)>;

    virtual ~IGamesService() = default;

    /// The service's display name (the sign-in status line shows it in capitals).
    [[nodiscard]] virtual std::string_view DisplayName() const = 0;

    /// The achievements and leaderboards of the game's entry; ids not listed are refused.
    virtual void Configure(std::vector<AchievementDescription> achievements,
                           std::vector<LeaderboardDescription> leaderboards) = 0;

    /// Signs the player in; `done` gets the status.
    virtual void Authenticate(std::function<void(SignInStatus)> done) = 0;
    [[nodiscard]] virtual bool IsAuthenticated() const = 0;

    /// Progress of an achievement in percent; 100 (or more) unlocks it.
    virtual void ReportProgress(std::string_view achievementId, double progress,
                                Done done = {}) = 0;
    /// A score for a leaderboard.
    virtual void ReportScore(std::string_view leaderboardId, std::int64_t score,
                             Done done = {}) = 0;

    /// The configured achievements in their configured order with the player's progress.
    [[nodiscard]] virtual std::vector<AchievementState> Achievements() const = 0;
    /// The configured leaderboards.
    [[nodiscard]] virtual std::vector<LeaderboardDescription> Leaderboards() const = 0;
    /// The player's best scores on a leaderboard, best first.
    [[nodiscard]] virtual std::vector<LeaderboardEntry> Scores(
        std::string_view leaderboardId) const = 0;

    /// The built-in screens are drawn by whoever sets the presenter (the game's UI).
    void SetScreenPresenter(ScreenPresenter presenter) { _presenter = std::move(presenter); }
    /// Opens the achievement screen; false when nobody presents screens.
    bool ShowAchievementsUI() {
        if (!_presenter) return false;
        _presenter(GamesScreen::Achievements, {});
        return true;
    }
    /// Opens the screen of one leaderboard; false when nobody presents screens.
    bool ShowLeaderboardUI(std::string_view leaderboardId) {
        if (!_presenter) return false;
        _presenter(GamesScreen::Leaderboard, leaderboardId);
        return true;
    }

private:
    ScreenPresenter _presenter;
};

}  // namespace sg::platform
