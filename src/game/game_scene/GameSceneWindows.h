// The game scene's pause and lose windows and the Escape key.
#pragma once

#include <cstdint>

#include "game_scene/Windows.h"
#include "platform/engine/Ref.h"

namespace sg::platform {
class Button;
class CanvasGroup;
class IPreferenceStore;
class LocalizationPackage;
class Text;
}  // namespace sg::platform

namespace sg {

class AccountHandler;
class DialogueWindow;
class Tombstone;

/// The game scene's pause and lose windows, opened and closed by the game state. One per game
/// scene: the first becomes Instance ("GameSceneWindows Instanced!" in the engine's log), a
/// second destroys its own object; it is not kept across scene loads.
///
/// OpenWindow and CloseWindow act on any window; the two of the scene have rules of their own. The
/// lose window opens (and its best score is settled) as the run is lost, but it stays invisible and
/// untouchable until the tombstone has landed, then fades in: the player sees the stone fall
/// first. Escape pauses and resumes, as the pause button and the resume button do; it does
/// nothing once the run is lost, nor while the tutorial's dialogue is open (the dialogue holds
/// the game then, and the key is not the player's way out of it).
class GameSceneWindows : public Windows {
public:
    static constexpr float LOSE_FADE_IN = 0.5f;
    /// The lose window shows at the latest this long (game time) after the loss, stone or not.
    static constexpr float LOSE_SHOW_AT_LATEST = 4.0f;

    static GameSceneWindows* Instance() { return s_instance.Get(); }

    platform::SceneObject* LoseWindow() const { return _parts.loseWindow; }
    platform::SceneObject* PauseWindow() const { return _parts.pauseWindow; }
    /// The pause window does not open over the lose window; the lose window opens as below.
    void OpenWindow(platform::SceneObject* windowObject);
    void CloseWindow(platform::SceneObject* windowObject);

    struct Parts {
        platform::SceneObject* pauseWindow = nullptr;
        platform::SceneObject* loseWindow = nullptr;
        platform::CanvasGroup* loseGroup = nullptr;
        platform::Button* pauseButton = nullptr;
        platform::Button* resumeButton = nullptr;
        platform::Button* playAgainButton = nullptr;
        /// The lose window's round buttons beside "play again", opening the games service's
        /// achievement screen and best-score leaderboard through `account`.
        platform::Button* achievementsButton = nullptr;
        platform::Button* bestScoresButton = nullptr;
        AccountHandler* account = nullptr;
        platform::Text* scoreText = nullptr;
        /// Shown in the run summary's place when the run ended without a kill.
        platform::Text* noRewardsText = nullptr;
        /// The scene's tutorial dialogue, when the scene has one.
        DialogueWindow* tutorialDialogue = nullptr;
    };
    void Construct(Parts parts, platform::IPreferenceStore* preferences,
                   platform::LocalizationPackage* localization);
    void WatchTombstone(Tombstone& tombstone);

    void OpenPause();
    void ClosePause();
    void OpenLose();
    bool IsPauseOpen() const;
    bool IsLoseOpen() const;
    /// The lose window is open and has faded in: its buttons answer.
    bool IsLoseShown() const { return _loseShown; }

    platform::Button* PauseButton() const { return _parts.pauseButton; }
    platform::Button* ResumeButton() const { return _parts.resumeButton; }
    platform::Button* PlayAgainButton() const { return _parts.playAgainButton; }
    platform::Button* AchievementsButton() const { return _parts.achievementsButton; }
    platform::Button* BestScoresButton() const { return _parts.bestScoresButton; }

    void OnTombstoneFallen();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ShowLose();
    void ShowScore();
    void PlayAgain();
    void ShowAchievements();
    void ShowBestScores();
    void TogglePause();

    static inline platform::Ref<GameSceneWindows> s_instance;
    Parts _parts;
    platform::IPreferenceStore* _preferences = nullptr;
    platform::LocalizationPackage* _localization = nullptr;
    platform::Ref<platform::Component> _tombstone;
    platform::Ref<DialogueWindow> _tutorialDialogue;
    double _lostAt = -1;
    std::int32_t _shownScore = -1;
    bool _loseShown = false;
};

}  // namespace sg
