// Achievement and best-score reports by id.
#include "services/GamesServiceReporter.h"

#include <fmt/format.h>

#include "core/DebugService.h"
#include "platform/services/games/IGamesService.h"

namespace sg {

// Translates the game's achievement names into service ids through its own copy of the catalogue
// and forwards the reports. The service is held by reference and must outlive this object.
GamesServiceReporter::GamesServiceReporter(platform::IGamesService& gamesService,
                                           GamesServiceAchievements achievements)
    : _gamesService(gamesService), _achievements(std::move(achievements)) {}

void GamesServiceReporter::ConfigureService() {
    _gamesService.Configure(_achievements.ServiceAchievements(),
                            _achievements.ServiceLeaderboards());
}

void GamesServiceReporter::ReportAchievement(std::string_view achievementName) {
    const auto* achievement = _achievements.FindByName(achievementName);
    // A name absent from the catalogue is logged and dropped, so nothing reaches the service
    // without an id.
    if (!achievement) {
        DebugService::LogMessage(
            fmt::format("Achievement \"{}\" has no games service id", achievementName),
            LogMessageType::ACHIEVEMENTS);
        return;
    }
    // The report goes out at full progress in one step; partial progress is not sent from here.
    _gamesService.ReportProgress(achievement->id, COMPLETE_PROGRESS);
}

void GamesServiceReporter::ReportBestScore(std::int32_t score,
                                           std::function<void(bool success)> done) {
    // The outcome goes straight to the caller's callback, with no logging here.
    _gamesService.ReportScore(_achievements.BestScoreLeaderboard().id, score, std::move(done));
}

}  // namespace sg
