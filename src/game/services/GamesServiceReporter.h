// Hands the game's achievement and best-score reports to the games service by their ids.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "services/GamesServiceAchievements.h"

namespace sg::platform {
class IGamesService;
}

namespace sg {

/// The statistics report achievements by name and the game state reports the best score after
/// a lost run; this turns both into games-service calls with the configured ids. A name the
/// catalogue does not know is logged under ACHIEVEMENTS and not sent. Answers are only logged.
class GamesServiceReporter {
public:
    static constexpr double COMPLETE_PROGRESS = 100.0;

    GamesServiceReporter(platform::IGamesService& gamesService,
                         GamesServiceAchievements achievements);

    /// Gives the service the game's entry: the twenty achievements and the leaderboard.
    void ConfigureService();

    /// Reports the named achievement as complete.
    void ReportAchievement(std::string_view achievementName);
    /// Reports `score` to the best-score leaderboard; `done` gets the service's answer.
    void ReportBestScore(std::int32_t score, std::function<void(bool success)> done = {});

    [[nodiscard]] const GamesServiceAchievements& Achievements() const { return _achievements; }
    [[nodiscard]] platform::IGamesService& Service() const { return _gamesService; }

private:
    platform::IGamesService& _gamesService;
    GamesServiceAchievements _achievements;
};

}  // namespace sg
