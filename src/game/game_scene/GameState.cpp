// The gameplay status, the time scale, pause, resume and the lost run.
#include "game_scene/GameState.h"

#include <fmt/format.h>

#include "core/DebugService.h"
#include "core/GlobalEventService.h"
#include "platform/engine/World.h"
#include "platform/storage/IPreferenceStore.h"
#include "platform/tween/Tweens.h"
#include "services/AnalyticsMarkers.h"

namespace sg {

void GameState::Construct(platform::IPreferenceStore* preferences, GameStateServices services) {
    _preferences = preferences;
    _services = std::move(services);
}

void GameState::Awake() {
    if (s_instance && s_instance.Get() != this) {
        GetWorld().Destroy(&Object());
        return;
    }
    s_instance = this;
    if (!Object().GetTransform().Parent()) GetWorld().KeepAlive(Object());
    _sessionLossScore = 0;
    GlobalEventService::Clear();
}

void GameState::Start() {
    if (s_instance.Get() != this) return;
    if (_services.sceneChangedOnType)
        _services.sceneChangedOnType->Add(this, &GameState::SetGamePlayStatusAfterSceneLoad);
    if (_services.applicationPauseChanged)
        _services.applicationPauseChanged->Add(this, &GameState::OnApplicationPause);
    GetWorld().SceneLoaded.Add(
        Token().get(), this, [this](int index) { OnSceneLoaded(index); }, Token());
    _registered = true;
}

void GameState::OnDestroy() {
    if (!_registered) return;
    if (_services.sceneChangedOnType)
        _services.sceneChangedOnType->Remove(this, &GameState::SetGamePlayStatusAfterSceneLoad);
    if (_services.applicationPauseChanged)
        _services.applicationPauseChanged->Remove(this, &GameState::OnApplicationPause);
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
    _gamePlayStatus = status;
    GamePlayStatusChanged.Raise(status);
    ChangeTimeScaleValue(TimeScaleTarget(status));
}

void GameState::ChangeTimeScaleValue(float value) {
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
    const std::optional<SceneType> scene =
        _services.currentScene ? _services.currentScene() : _lastScene;
    return scene == SceneType::Game;
}

void GameState::GamePause() {
    if (!InGameScene()) return;
    if (_services.setMusicMute) _services.setMusicMute(true);
    SetGamePlayStatus(GamePlayStatus::Pause);
    if (_services.openPauseWindow) _services.openPauseWindow();
}

void GameState::GameUnpause() {
    if (!InGameScene()) return;
    if (_services.setMusicMute) _services.setMusicMute(false);
    SetGamePlayStatus(GamePlayStatus::Play);
    if (_services.closePauseWindow) _services.closePauseWindow();
}

void GameState::GameLose() {
    if (!InGameScene()) return;
    const std::int32_t score = _services.getSessionScore ? _services.getSessionScore()
                               : _preferences ? _preferences->GetInt(SESSION_SCORE_PREFS, 0)
                                              : 0;
    AnalyticsMarkers::SetTotalMobDestroyMarker(score);
    if (_services.openLoseWindow) _services.openLoseWindow();
    const std::int32_t best = _services.getBestScore ? _services.getBestScore()
                              : _preferences         ? _preferences->GetInt(BEST_SCORE_PREFS, 0)
                                                     : 0;
    if (_services.reportBestScore)
        _services.reportBestScore(best, [](bool success) {
            DebugService::LogMessage(fmt::format("Best Score Leaderboard reportet with {} status",
                                                 success ? "True" : "False"),
                                     LogMessageType::ACHIEVEMENTS);
        });
    _sessionLossScore += 1;
    if (_sessionLossScore % REQUIRED_LOSS_SCORE_FOR_ADS == 0 && _services.showInterstitial)
        _services.showInterstitial();
}

void GameState::SetGamePlayStatusAfterSceneLoad(SceneType sceneType) {
    _lastScene = sceneType;
    switch (sceneType) {
        case SceneType::Launch:
            SetGamePlayStatus(GamePlayStatus::WelcomeWindow);
            break;
        case SceneType::MainMenu:
            SetGamePlayStatus(GamePlayStatus::StartMenu);
            break;
        case SceneType::Game:
            SetGamePlayStatus(GamePlayStatus::Play);
            if (_preferences) _preferences->DeleteKey(SESSION_SCORE_PREFS);
            break;
        case SceneType::Shop:
        case SceneType::Inventory:
        case SceneType::SkillTree:
            break;
        default:
            throw std::invalid_argument("unknown SceneType value " +
                                        std::to_string(static_cast<std::int32_t>(sceneType)));
    }
}

void GameState::OnSceneLoaded(int buildIndex) {
    if (_services.reapplyMusicVolume) _services.reapplyMusicVolume();
    if (_services.showBanner) _services.showBanner(buildIndex == static_cast<int>(SceneType::Game));
}

void GameState::OnApplicationPause(bool paused) {
    if (paused && _gamePlayStatus == GamePlayStatus::Play) GamePause();
}

}  // namespace sg
