// The menu's two games-service buttons: the achievement screen and the best-score leaderboard.
#pragma once

#include <string>

#include "platform/engine/Component.h"

namespace sg::platform {
class IGamesService;
}

namespace sg {

/// Bound to two menu buttons. Without a service (or one that cannot show screens) a press is
/// logged under ACHIEVEMENTS and nothing opens.
class AccountHandler : public platform::Component {
public:
    void Construct(platform::IGamesService* gamesService, std::string leaderboardId) {
        _gamesService = gamesService;
        _leaderboardId = std::move(leaderboardId);
    }

    void ShowAchievments();
    void ShowLeaderboard();

private:
    platform::IGamesService* _gamesService = nullptr;
    std::string _leaderboardId;
};

}  // namespace sg
