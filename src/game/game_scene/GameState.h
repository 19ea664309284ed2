// The one process-wide record of where the player is: the gameplay status, the time scale that
// follows it, pausing and resuming a run, and losing it.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/Notification.h"
#include "game_scene/GamePlayStatus.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"
#include "services/SceneType.h"

namespace sg::platform {
class IPreferenceStore;
}

namespace sg {

class GamesServiceReporter;

/// Lives on a root object of the launch scene that is kept alive across scene loads. The first
/// one created becomes Instance and clears the event bus; a later one destroys its own object.
///
/// Time scale: every status has a target (0 in Pause, 1 otherwise: the launch and menu scenes run
/// at normal speed, as nothing in them should run fast). Setting a status, also the same one
/// again, tweens the world's time scale to the target over 0.25 s of real time, so it completes
/// even while time stops; a new tween replaces one still running, so two never fight.
///
/// Losing the run leaves the status at Play: the lose window is up and the next scene change sets
/// the next status. Losing the application's focus in a running game pauses it; regaining the
/// focus does not resume (the player does that in the pause window).
///
/// What it works with: the scene navigator's change notification (Scenes, registered on creation),
/// the sound service (Audio: music muted in the pause, the music volume applied again after every
/// scene load), the game scene's windows (GameSceneWindows: pause and lose), the statistics (run
/// and best score) and the games service's best-score leaderboard, given by Construct. Each is
/// optional, so the game state works in tests and before every service exists; the scores then come
/// from the preference store.
class GameState : public platform::Component {
public:
    static constexpr std::int32_t REQUIRED_LOSS_SCORE_FOR_ADS = 5;
    static constexpr std::string_view IS_FIRST_ENTER_THE_GAME_PREFS =
        "GAME_STATE.IS_FIRST_ENTER_THE_GAME";
    static constexpr std::string_view SESSION_SCORE_PREFS = "STATISTICS.SESSION_SCORE";
    static constexpr std::string_view BEST_SCORE_PREFS = "STATISTICS.BEST_SCORE";
    static constexpr float TIME_SCALE_TWEEN_DURATION = 0.25f;

    /// The live instance, or nullptr.
    static GameState* Instance() { return s_instance.Get(); }

    /// Raised on every status change with the new status.
    Notification<GamePlayStatus> GamePlayStatusChanged;
    /// Raised with every new time-scale target.
    Notification<float> TimeScaleValueChanged;

    void Construct(platform::IPreferenceStore* preferences,
                   GamesServiceReporter* gamesServiceReporter = nullptr);

    void SetGamePlayStatus(GamePlayStatus status);
    GamePlayStatus GetGamePlayStatus() const { return _gamePlayStatus; }
    /// Announces `value` and tweens the time scale to it.
    void ChangeTimeScaleValue(float value);
    static float TimeScaleTarget(GamePlayStatus status);

    /// The pause button of the game scene; ignored outside it.
    void GamePause();
    /// The resume button of the pause window; ignored outside the game scene.
    void GameUnpause();
    /// The hero was killed; ignored outside the game scene.
    void GameLose();
    /// Runs lost since the process started.
    std::int32_t SessionLossScore() const { return _sessionLossScore; }

    /// Handler of the scene service's change notification.
    void SetGamePlayStatusAfterSceneLoad(SceneType sceneType);
    /// Handler of the engine's scene-loaded notification (the loaded scene's index).
    void OnSceneLoaded(int buildIndex);
    /// Handler of the application losing (true) or regaining (false) the player's attention.
    void OnApplicationPause(bool paused);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool InGameScene() const;

    static inline platform::Ref<GameState> s_instance;

    GamePlayStatus _gamePlayStatus = GamePlayStatus::Pause;
    std::int32_t _sessionLossScore = 0;
    platform::IPreferenceStore* _preferences = nullptr;
    GamesServiceReporter* _gamesServiceReporter = nullptr;
    platform::Ref<platform::Component> _scenes;
    platform::Tween _timeScaleTween;
    bool _registered = false;
};

}  // namespace sg
