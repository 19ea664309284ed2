// Opening the games service's screens from the menu.
#include "services/AccountHandler.h"

#include "core/DebugService.h"
#include "platform/services/games/IGamesService.h"

namespace sg {

// Asks the games service to open one of its screens; a missing service or a false answer ends in a
// log line.
void AccountHandler::ShowAchievments() {
    if (!_gamesService || !_gamesService->ShowAchievementsUI())
        DebugService::LogMessage("The achievement screen cannot be shown",
                                 LogMessageType::ACHIEVEMENTS);
}

void AccountHandler::ShowLeaderboard() {
    // The null test comes first, so || skips the call when there is no service.
    if (!_gamesService || !_gamesService->ShowLeaderboardUI(_leaderboardId))
        DebugService::LogMessage("The leaderboard screen cannot be shown",
                                 LogMessageType::ACHIEVEMENTS);
}

}  // namespace sg
