// The game scene's windows and run record: the pause button and window, the lose window with
// the run's summary, the Escape key, and what the hero earned in the run.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/events/EnemyKilledEvent.h"
#include "core/events/ReceiveResourceEvent.h"
#include "data/BossEnemyData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace sg::platform {
class Button;
class CanvasGroup;
class IGamesService;
class IPreferenceStore;
class LocalizationPackage;
class Text;
}  // namespace sg::platform

namespace sg {
class AccountHandler;
class BossSpawner;
class IHero;
class Tombstone;
}  // namespace sg

namespace sg::authoring {

/// What the hero earned in this run, counted from the bus: kills (the hero's own), the gold and
/// experience announced by ReceiveResourceEvent, bosses the hero beat, and when the location's
/// boss was announced. One per game scene (Instance is the live one). Counting starts when it is
/// created, so it must be made before the first mob can die.
class RunRecord : public platform::Component {
public:
    static RunRecord* Instance() { return s_instance.Get(); }

    void Construct(IHero* hero) { _hero = hero; }
    IHero* Hero() const { return _hero; }
    /// Listens to the boss spawner's announcement.
    void WatchBossSpawner(BossSpawner& bossSpawner);

    std::int32_t Kills() const { return _kills; }
    std::int64_t Gold() const { return _gold; }
    double Experience() const { return _experience; }
    std::int32_t BossesDefeated() const { return _bossesDefeated; }
    /// The run score when the boss was announced; -1 while it has not been.
    std::int32_t BossAnnouncedAtScore() const { return _bossAnnouncedAtScore; }
    /// Game seconds since the scene started, frozen when the hero died.
    double GameSeconds() const;
    bool HeroDead() const { return _heroDeadAt >= 0; }

    void OnEnemyKilled(EnemyKilledEvent& e);
    void OnReceiveResource(ReceiveResourceEvent& e);
    void OnBossHasCome(const std::shared_ptr<BossEnemyData>& boss);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline platform::Ref<RunRecord> s_instance;
    IHero* _hero = nullptr;
    platform::Ref<platform::Component> _bossSpawner;
    std::int32_t _kills = 0;
    std::int64_t _gold = 0;
    double _experience = 0;
    std::int32_t _bossesDefeated = 0;
    std::int32_t _bossAnnouncedAtScore = -1;
    double _startTime = 0;
    double _heroDeadAt = -1;
};

/// The pause and lose windows, opened and closed by the game state's hooks. The lose window
/// opens (and its best score is settled) as the run is lost, but it stays invisible and
/// untouchable until the tombstone has landed, then fades in: the player sees the stone fall
/// first. Escape pauses and resumes, as the pause button and the resume button do; it does
/// nothing once the run is lost.
class RunWindows : public platform::Component {
public:
    static constexpr float LOSE_FADE_IN = 0.5f;
    /// The lose window shows at the latest this long (game time) after the loss, stone or not.
    static constexpr float LOSE_SHOW_AT_LATEST = 4.0f;

    static RunWindows* Instance() { return s_instance.Get(); }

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
        /// Shown in the summary's place when the run ended without a kill.
        platform::Text* noRewardsText = nullptr;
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
    void PlayAgain();
    void ShowAchievements();
    void ShowBestScores();
    void TogglePause();

    static inline platform::Ref<RunWindows> s_instance;
    Parts _parts;
    platform::IPreferenceStore* _preferences = nullptr;
    platform::LocalizationPackage* _localization = nullptr;
    platform::Ref<platform::Component> _tombstone;
    double _lostAt = -1;
    bool _loseShown = false;
};

/// The HUD canvas under `root` with the score bar (top centre, counting `hero`'s kills), the
/// pause button (top right), the pause window and the lose
/// window (title, run score, best score, room for the run summary, "play again" between the
/// achievements and best-scores buttons), all texts translated. The lose window carries
/// LoseWindow, so its best score is settled as it opens. The two games-service buttons open
/// `gamesService`'s screens (the best scores of `leaderboardId`); without a service a press is
/// logged and nothing opens.
RunWindows& BuildRunWindows(platform::SceneObject& root, IHero* hero,
                            platform::IPreferenceStore* preferences,
                            platform::LocalizationPackage* localization,
                            platform::IGamesService* gamesService = nullptr,
                            std::string leaderboardId = {});

}  // namespace sg::authoring
