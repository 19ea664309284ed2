// The gameplay status, the time scale, pause, resume and the lost run.
#include "game_scene/GameState.h"

#include <fmt/format.h>

#include "core/DebugService.h"
#include "core/GlobalEventService.h"
#include "game_scene/GameSceneWindows.h"
#include "platform/engine/World.h"
#include "platform/storage/IPreferenceStore.h"
#include "platform/tween/Tweens.h"
#include "services/AdvertisementMediation.h"
#include "services/AnalyticsMarkers.h"
#include "services/Audio.h"
#include "services/GamesServiceReporter.h"
#include "services/Scenes.h"
#include "services/Statistics.h"

namespace sg {

// Keeps one gameplay status and makes the time scale follow it. Scene announcements, the pause
// controls and loss of focus all reach SetGamePlayStatus, which stores the status, raises the
// notification and then starts the tween. Awake claims the single instance and subscribes to the
// scene notifications; OnDestroy undoes that only for the object that subscribed. Losing a run
// changes no status: it reports scores, opens the window and counts towards an advertisement. The
// two pointers stored here are not owned, may be null and must outlive their use.
void GameState::Construct(platform::IPreferenceStore* preferences,
                          GamesServiceReporter* gamesServiceReporter) {
    _preferences = preferences;
    _gamesServiceReporter = gamesServiceReporter;
}

void GameState::Awake() {
    // A duplicate returns before it registers or touches shared state, so the event bus in use is
    // not cleared by it.
    if (s_instance && s_instance.Get() != this) {
        GetWorld().Destroy(&Object());
        return;
    }
    s_instance = this;
    if (!Object().GetTransform().Parent()) GetWorld().KeepAlive(Object());
    _sessionLossScore = 0;
    GlobalEventService::Clear();
    // Registered at once rather than on the first frame: the program's first scene change is
    // requested before any frame has run.
    if (Scenes* scenes = Scenes::Instance()) {
        // Remembered so that OnDestroy unsubscribes from this same object instead of asking for
        // the instance again.
        _scenes = scenes;
        scenes->SceneChangedOnType.Add(this, &GameState::SetGamePlayStatusAfterSceneLoad);
    }
    GetWorld().SceneLoaded.Add(
        Token().get(), this, [this](int index) { OnSceneLoaded(index); }, Token());
    _registered = true;
}

void GameState::OnDestroy() {
    // Still false on a duplicate that Awake turned away, which therefore has nothing to remove.
    if (!_registered) return;
    if (auto* scenes = static_cast<Scenes*>(_scenes.Get()))
        scenes->SceneChangedOnType.Remove(this, &GameState::SetGamePlayStatusAfterSceneLoad);
    GetWorld().SceneLoaded.Remove(Token().get(), this);
    _registered = false;
}

float GameState::TimeScaleTarget(GamePlayStatus status) {
    switch (status) {
        case GamePlayStatus::Pause:
            return 0;
        case GamePlayStatus::Play:
        case GamePlayStatus::WelcomeWindow:
        case GamePlayStatus::StartMenu:
            return 1;
    }
    throw std::invalid_argument("unknown GamePlayStatus value " +
                                std::to_string(static_cast<std::int32_t>(status)));
}

void GameState::SetGamePlayStatus(GamePlayStatus status) {
    // Stored before the notification, so a listener that calls GetGamePlayStatus already reads the
    // new value.
    _gamePlayStatus = status;
    GamePlayStatusChanged.Raise(status);
    ChangeTimeScaleValue(TimeScaleTarget(status));
}

void GameState::ChangeTimeScaleValue(float value) {
    // Listeners get the target, not the current scale: on a pause from normal speed they receive 0
    // while the world still runs at 1.
    TimeScaleValueChanged.Raise(value);
    _timeScaleTween.Kill();
    platform::World& world = GetWorld();
    _timeScaleTween =
        platform::TweenFloat(
            *this, [&world] { return world.TimeScale(); },
            [&world](float v) { world.SetTimeScale(v); }, value, TIME_SCALE_TWEEN_DURATION)
            .SetUpdate(true)
            .OnComplete([&world] {
                DebugService::LogMessage(fmt::format("Time Scale changed to {}", world.TimeScale()),
                                         LogMessageType::ATTENTION);
            });
}

bool GameState::InGameScene() const {
    return GetWorld().CurrentScene() == Scenes::GAME_SCENE_INDEX;
}

void GameState::GamePause() {
    if (!InGameScene()) return;
    if (Audio* audio = Audio::Instance()) audio->SetMusicMute(true);
    // The status changes before the window opens and does not depend on it, so time stops even
    // with no windows present.
    SetGamePlayStatus(GamePlayStatus::Pause);
    if (GameSceneWindows* windows = GameSceneWindows::Instance())
        windows->OpenWindow(windows->PauseWindow());
}

void GameState::GameUnpause() {
    if (!InGameScene()) return;
    if (Audio* audio = Audio::Instance()) audio->SetMusicMute(false);
    SetGamePlayStatus(GamePlayStatus::Play);
    if (GameSceneWindows* windows = GameSceneWindows::Instance())
        windows->CloseWindow(windows->PauseWindow());
}

void GameState::GameLose() {
    if (!InGameScene()) return;
    // Live statistics come first, then the stored preference, then 0 when neither is there.
    const std::int32_t score = Statistics::Instance() ? Statistics::GetSessionScore()
                               : _preferences         ? _preferences->GetInt(SESSION_SCORE_PREFS, 0)
                                                      : 0;
    AnalyticsMarkers::SetTotalMobDestroyMarker(score);
    if (GameSceneWindows* windows = GameSceneWindows::Instance())
        windows->OpenWindow(windows->LoseWindow());
    const std::int32_t best = Statistics::Instance() ? Statistics::GetBestScore()
                              : _preferences         ? _preferences->GetInt(BEST_SCORE_PREFS, 0)
                                                     : 0;
    // The callback captures nothing, so it stays valid if this object is gone by the time the
    // answer arrives.
    if (_gamesServiceReporter)
        _gamesServiceReporter->ReportBestScore(best, [](bool success) {
            DebugService::LogMessage(fmt::format("Best Score Leaderboard reportet with {} status",
                                                 success ? "True" : "False"),
                                     LogMessageType::ACHIEVEMENTS);
        });
    // Counted before the test, so losses 5, 10 and 15 show the advertisement. Testing first would
    // show one on the very first loss, as 0 % 5 is 0.
    _sessionLossScore += 1;
    if (_sessionLossScore % REQUIRED_LOSS_SCORE_FOR_ADS == 0)
        if (AdvertisementMediation* ads = AdvertisementMediation::Instance())
            ads->ShowAD(AdvertisementMediation::ADsType::Intersitial);
}

void GameState::SetGamePlayStatusAfterSceneLoad(SceneType sceneType) {
    switch (sceneType) {
        case SceneType::Launch:
            SetGamePlayStatus(GamePlayStatus::WelcomeWindow);
            break;
        case SceneType::MainMenu:
            SetGamePlayStatus(GamePlayStatus::StartMenu);
            break;
        case SceneType::Game:
            SetGamePlayStatus(GamePlayStatus::Play);
            // GameLose falls back to this key, so a new run must not start with the last run's
            // score in it.
            if (_preferences) _preferences->DeleteKey(SESSION_SCORE_PREFS);
            break;
        // These scenes keep the status and time scale they were entered with.
        case SceneType::Shop:
        case SceneType::Inventory:
        case SceneType::SkillTree:
            break;
        default:
            throw std::invalid_argument("unknown SceneType value " +
                                        std::to_string(static_cast<std::int32_t>(sceneType)));
    }
}

// Handles sound and the banner only; the status is set by the other scene handler.
void GameState::OnSceneLoaded(int buildIndex) {
    if (Audio* audio = Audio::Instance()) audio->SetMusicVolume(audio->GetMusicVolume());
    if (AdvertisementMediation* ads = AdvertisementMediation::Instance()) {
        if (buildIndex == Scenes::GAME_SCENE_INDEX)
            ads->ShowAD(AdvertisementMediation::ADsType::Banner);
        else
            ads->HideBanner();
    }
}

void GameState::OnApplicationPause(bool paused) {
    // Testing for Play keeps menus out and avoids opening the pause window again when the run is
    // already paused.
    if (paused && _gamePlayStatus == GamePlayStatus::Play) GamePause();
}

}  // namespace sg
