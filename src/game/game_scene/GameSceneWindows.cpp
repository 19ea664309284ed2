// The game scene's pause and lose windows and the Escape key.
#include "game_scene/GameSceneWindows.h"

#include <fmt/format.h>

#include "game_scene/GameState.h"
#include "game_scene/Tombstone.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/log/PlatformLog.h"
#include "platform/services/LocalizationPackage.h"
#include "platform/ui/EventSystem.h"
#include "platform/storage/IPreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "services/AccountHandler.h"
#include "services/Scenes.h"
#include "services/ui/DialogueWindow.h"

namespace sg {

namespace {

/// The windows' click handlers run in this order among the buttons' others.
constexpr int kWindowsHandlerTag = 10;

}  // namespace

// Stores the scene's parts and wires the five buttons, each of which may be missing. The score
// listener is taken off the old localization before the pointer is replaced, since afterwards the
// old one could no longer be reached.
void GameSceneWindows::Construct(Parts parts, platform::IPreferenceStore* preferences,
                                 platform::LocalizationPackage* localization) {
    _parts = parts;
    _tutorialDialogue = parts.tutorialDialogue;
    _preferences = preferences;
    // The run score's line is made of a translation and a number: it is written again when the
    // language changes.
    if (_localization) _localization->LanguageChanged.Remove(this, &GameSceneWindows::ShowScore);
    if (localization) localization->LanguageChanged.Add(this, &GameSceneWindows::ShowScore);
    _localization = localization;
    // The click handlers capture a Ref and test it on every click instead of holding a bare this,
    // so a click that comes after this component is gone does nothing.
    platform::Ref<GameSceneWindows> self(this);
    auto call = [self](void (GameSceneWindows::*method)()) {
        return [self, method] {
            if (GameSceneWindows* windows = self.Get()) (windows->*method)();
        };
    };
    if (_parts.pauseButton)
        _parts.pauseButton->onClick.Add(this, &kWindowsHandlerTag,
                                        call(&GameSceneWindows::TogglePause), Token());
    if (_parts.resumeButton)
        _parts.resumeButton->onClick.Add(this, &kWindowsHandlerTag,
                                         call(&GameSceneWindows::TogglePause), Token());
    if (_parts.playAgainButton)
        _parts.playAgainButton->onClick.Add(this, &kWindowsHandlerTag,
                                            call(&GameSceneWindows::PlayAgain), Token());
    if (_parts.achievementsButton)
        _parts.achievementsButton->onClick.Add(this, &kWindowsHandlerTag,
                                               call(&GameSceneWindows::ShowAchievements), Token());
    if (_parts.bestScoresButton)
        _parts.bestScoresButton->onClick.Add(this, &kWindowsHandlerTag,
                                             call(&GameSceneWindows::ShowBestScores), Token());
}

void GameSceneWindows::Awake() {
    // A second instance must return here: going on would replace the instance that is already
    // registered.
    if (s_instance && s_instance.Get() != this) {
        GetWorld().Destroy(&Object());
        return;
    }
    s_instance = this;
    platform::PlatformLog::Info("GameSceneWindows Instanced!");
}

// The null tests matter because a null argument would otherwise equal a part that was never set,
// and be taken for the lose or pause window.
void GameSceneWindows::OpenWindow(platform::SceneObject* windowObject) {
    if (windowObject && windowObject == _parts.loseWindow)
        OpenLose();
    else if (windowObject && windowObject == _parts.pauseWindow)
        OpenPause();
    else
        Windows::OpenWindow(windowObject);
}

void GameSceneWindows::CloseWindow(platform::SceneObject* windowObject) {
    Windows::CloseWindow(windowObject);
}

void GameSceneWindows::ShowScore() {
    // The score stays at -1 until the run is lost, so a language change before that writes
    // nothing. With a score of 12 and no localization the line reads "HUD.SCORE  12".
    if (!_parts.scoreText || _shownScore < 0) return;
    _parts.scoreText->SetText(fmt::format(
        "{}  {}", _localization ? _localization->GetText("HUD.SCORE") : std::string("HUD.SCORE"),
        _shownScore));
}

void GameSceneWindows::OnDestroy() {
    if (_localization) _localization->LanguageChanged.Remove(this, &GameSceneWindows::ShowScore);
    // The stone is held as a plain Component Ref, hence the cast back. WatchTombstone is the one
    // place that sets it, so the type is certain.
    if (auto* stone = static_cast<Tombstone*>(_tombstone.Get()))
        stone->TombstoneHasFallen.Remove(this, &GameSceneWindows::OnTombstoneFallen);
}

void GameSceneWindows::WatchTombstone(Tombstone& tombstone) {
    _tombstone = &tombstone;
    tombstone.TombstoneHasFallen.Add(this, &GameSceneWindows::OnTombstoneFallen);
}

bool GameSceneWindows::IsPauseOpen() const {
    return _parts.pauseWindow && _parts.pauseWindow->ActiveSelf();
}
bool GameSceneWindows::IsLoseOpen() const {
    return _parts.loseWindow && _parts.loseWindow->ActiveSelf();
}

void GameSceneWindows::OpenPause() {
    if (IsLoseOpen() || !_parts.pauseWindow) return;
    _parts.pauseWindow->SetActive(true);
}

void GameSceneWindows::ClosePause() {
    if (_parts.pauseWindow) _parts.pauseWindow->SetActive(false);
}

// Runs once per loss: a repeated call returns early, as it would otherwise hide the window again
// and restart the wait. The score, the zero alpha and the timer are all set before the window is
// activated, so it never appears half prepared.
void GameSceneWindows::OpenLose() {
    if (!_parts.loseWindow || IsLoseOpen()) return;
    ClosePause();
    if (_parts.pauseButton) _parts.pauseButton->Object().SetActive(false);
    const std::int32_t score =
        _preferences ? _preferences->GetInt(GameState::SESSION_SCORE_PREFS, 0) : 0;
    _shownScore = score;
    ShowScore();
    if (_parts.noRewardsText) _parts.noRewardsText->Object().SetActive(score == 0);
    if (_parts.loseGroup) {
        _parts.loseGroup->SetAlpha(0);
        _parts.loseGroup->SetInteractable(false);
        _parts.loseGroup->SetBlocksRaycasts(false);
    }
    _loseShown = false;
    _lostAt = GetWorld().GetTime().time;
    // LoseWindow settles the best score and raises GameOverEvent as the window wakes.
    _parts.loseWindow->SetActive(true);
    // With no watched stone, or one that has already landed, no later landing event would reveal
    // the window, so it is shown at once.
    const auto* stone = static_cast<Tombstone*>(_tombstone.Get());
    if (!stone || stone->HasFallen()) ShowLose();
}

void GameSceneWindows::OnTombstoneFallen() {
    // A stone that lands before the window opens is ignored here; OpenLose then finds it through
    // HasFallen.
    if (IsLoseOpen()) ShowLose();
}

// Buttons answer from the start of the fade, while Update raises the alpha. The flag is set even
// without a canvas group, because the lose buttons' handlers test it.
void GameSceneWindows::ShowLose() {
    _loseShown = true;
    if (!_parts.loseGroup) return;
    _parts.loseGroup->SetInteractable(true);
    _parts.loseGroup->SetBlocksRaycasts(true);
}

void GameSceneWindows::Update() {
    // Fallback for a stone that never reports landing: a run lost at 10.0 s of game time shows its
    // window on the first frame at or after 14.0 s.
    if (IsLoseOpen() && !_loseShown && _lostAt >= 0 &&
        GetWorld().GetTime().time - _lostAt >= LOSE_SHOW_AT_LATEST)
        ShowLose();
    // Unscaled time keeps the fade at half a second whatever the time scale. A frame of 0.1 s adds
    // 0.2 to the alpha, so five such frames take it from 0 to 1.
    if (_loseShown && _parts.loseGroup && _parts.loseGroup->Alpha() < 1)
        _parts.loseGroup->SetAlpha(_parts.loseGroup->Alpha() +
                                   GetWorld().GetTime().unscaledDeltaTime / LOSE_FADE_IN);
    auto* input = GetWorld().FindSystem<platform::InputSystem>();
    // A key that closed an open window (a tutorial step) was that window's.
    auto* events = GetWorld().FindSystem<platform::EventSystem>();
    if (input && input->WasKeyPressed(platform::Key::Escape) &&
        !(events && events->BackTakenThisFrame()))
        TogglePause();
}

// Shared by the pause button, the resume button and Escape: the current status decides the
// direction. It only asks GameState for the change and does not touch the windows itself. In the
// WelcomeWindow and StartMenu statuses nothing happens.
void GameSceneWindows::TogglePause() {
    GameState* state = GameState::Instance();
    if (!state || IsLoseOpen()) return;
    if (const DialogueWindow* dialogue = _tutorialDialogue.Get(); dialogue && dialogue->IsOpen())
        return;
    if (state->GetGamePlayStatus() == GamePlayStatus::Pause)
        state->GameUnpause();
    else if (state->GetGamePlayStatus() == GamePlayStatus::Play)
        state->GamePause();
}

void GameSceneWindows::PlayAgain() {
    // The lose buttons' handlers check the flag themselves, which also covers a lose window
    // without a canvas group to block early clicks.
    if (!_loseShown) return;
    if (Scenes* scenes = Scenes::Instance()) scenes->ChangeScene(SceneType::Game);
}

void GameSceneWindows::ShowAchievements() {
    if (_loseShown && _parts.account) _parts.account->ShowAchievments();
}

void GameSceneWindows::ShowBestScores() {
    if (_loseShown && _parts.account) _parts.account->ShowLeaderboard();
}

}  // namespace sg
