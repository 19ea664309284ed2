// Where the game state reaches the services around a run that it does not own.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "core/Notification.h"
#include "services/SceneType.h"

namespace sg {

/// Filled by whoever composes the game (the launch scene's installer). An empty hook is skipped,
/// so the game state works in tests and before every service exists; the scores then come from
/// the preference store ("STATISTICS.SESSION_SCORE", "STATISTICS.BEST_SCORE").
struct GameStateServices {
    /// The scene service's change notification, raised as soon as a scene change is requested.
    Notification<SceneType>* sceneChangedOnType = nullptr;
    /// The application lost (true) or regained (false) the player's attention.
    Notification<bool>* applicationPauseChanged = nullptr;
    /// The scene service's current scene; without it the last announced scene change counts.
    std::function<std::optional<SceneType>()> currentScene;

    /// Audio.SetMusicMute and Audio.SetMusicVolume(Audio.GetMusicVolume()).
    std::function<void(bool mute)> setMusicMute;
    std::function<void()> reapplyMusicVolume;
    /// The game scene's pause and lose windows.
    std::function<void()> openPauseWindow;
    std::function<void()> closePauseWindow;
    std::function<void()> openLoseWindow;
    /// Statistics.GetSessionScore and Statistics.GetBestScore.
    std::function<std::int32_t()> getSessionScore;
    std::function<std::int32_t()> getBestScore;
    /// The games service's best-score leaderboard; `done` is called with the success flag.
    std::function<void(std::int32_t score, std::function<void(bool success)> done)> reportBestScore;
    /// Advertising: the banner (shown in the game scene, hidden elsewhere) and the interstitial.
    std::function<void(bool show)> showBanner;
    std::function<void()> showInterstitial;
};

}  // namespace sg
