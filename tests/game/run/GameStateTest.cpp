// The game state: the single instance, statuses on scene changes, pause and resume with the time
// scale, the lost run, and losing the focus.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "RunFixture.h"
#include "core/GameSceneEvents.h"
#include "game_scene/GameSceneWindows.h"
#include "game_scene/GameState.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSystem.h"
#include "platform/services/ads/HouseAdMediation.h"
#include "platform/services/analytics/AnalyticsService.h"
#include "platform/services/games/LocalGamesService.h"
#include "platform/storage/MemoryPreferenceStore.h"
#include "services/AdvertisementMediation.h"
#include "services/AnalyticsMarkers.h"
#include "services/Audio.h"
#include "services/GamesServiceAchievements.h"
#include "services/GamesServiceReporter.h"
#include "services/Scenes.h"

namespace sg::test {
namespace {

// Runs a GameState together with the scene navigator, the audio, a preference store in memory and
// a local games service, and reads its effects back from the outside. EnterScene performs a real
// scene change and, for the game scene, builds fresh pause and lose windows, so it has to come
// before a test pauses or loses a run. The outcome is seen in the recorded statuses, the world's
// time scale, the music level in the mixer, the journal and the analytics markers. One GameState
// serves through all the scene changes of a test, which is why counts such as the lost runs can
// grow from scene to scene.
class GameStateTest : public RunFixture {
protected:
    GameStateTest() {
        // Six empty scenes: entering one through the navigator makes it the active scene.
        std::vector<platform::SceneDefinition> scenes;
        for (const char* name : {"Launch", "MainMenu", "Game", "Shop", "Inventory", "SkillTree"})
            scenes.push_back({name, {}});
        world.SetSceneList(std::move(scenes));
        world.KeepAlive(debug->Object());  // the log goes on through the scene changes
        world.System<platform::AudioSystem>();
        navigator = &world.CreateObject("Scenes").AddComponent<Scenes>();
        audio = &world.CreateObject("Audio").AddComponent<Audio>();
        audio->Construct(&preferences);
        auto& object = world.CreateObject("GameState");
        state = &object.AddComponent<GameState>();
        state->Construct(&preferences, &reporter);
        state->GamePlayStatusChanged.Add(this, "status",
                                         [this](GamePlayStatus s) { statuses.push_back(s); });
        world.Step();
    }
    // The notifications below are the test's: the game state must go before they do.
    ~GameStateTest() override {
        // Looked up in the world and not taken from `state`, because one test destroys the first
        // instance and makes another, after which `state` points to an object that is gone.
        for (auto* gameState : world.FindComponents<GameState>(true))
            world.Destroy(&gameState->Object());
        // The frame lets the destruction finish while the store, the reporter and the recorded
        // lists still exist.
        world.Step();
    }
    /// Enters `scene` through the navigator; the game scene gets its two windows.
    void EnterScene(SceneType scene) {
        navigator->ChangeScene(scene);
        // The windows are created after this frame, so that they belong to the new scene and are
        // not swept away with the old one.
        world.Step();
        if (scene != SceneType::Game) return;
        auto& root = world.CreateObject("Windows");
        pauseWindow = &world.CreateObject("PauseWindow", &root);
        loseWindow = &world.CreateObject("LoseWindow", &root);
        // Both windows start closed, so finding one active later proves that the game state opened
        // it.
        pauseWindow->SetActive(false);
        loseWindow->SetActive(false);
        GameSceneWindows::Parts parts;
        parts.pauseWindow = pauseWindow;
        parts.loseWindow = loseWindow;
        root.AddComponent<GameSceneWindows>().Construct(parts, &preferences, nullptr);
    }
    // Reads the level that the mixer holds now, not the stored preference. A parameter unknown to
    // the mixer reads as 0 dB.
    float MusicDb() {
        return world.System<platform::AudioSystem>()
            .Mixer()
            .GetFloat(Audio::MUSIC_VOLUME_AUDIO_MIXER_PARAMETER)
            .value_or(0.f);
    }

    // The game state, the audio and the windows share this one store, so a test can plant a value
    // before a call and read back what the call left. It is declared ahead of the reporter and the
    // markers and is destroyed after them.
    platform::MemoryPreferenceStore preferences;
    platform::LocalGamesService gamesService;
    // Keeps a reference to `gamesService`, so it has to be declared after it.
    GamesServiceReporter reporter{gamesService, GamesServiceAchievements{}};
    Scenes* navigator = nullptr;
    Audio* audio = nullptr;
    platform::SceneObject* pauseWindow = nullptr;
    platform::SceneObject* loseWindow = nullptr;
    /// The lost runs' analytics markers, with their scores.
    struct MarkerCalls : platform::IAnalyticsSink {
        std::vector<std::string> scores;
        void Marker(std::string_view name, const Parameters& parameters) override {
            // Other markers are ignored. The score is expected as the value of the first
            // parameter; a marker without parameters would make at(0) throw.
            if (name == AnalyticsMarkers::TOTAL_MOB_DESTROYED_MARKER_NAME)
                scores.push_back(parameters.at(0).second);
        }
    } markers;
    // Declared after `markers`, which it refers to: members are destroyed in reverse order, so the
    // sink outlives it.
    platform::ScopedAnalyticsSink scopedMarkers{markers};
    std::vector<GamePlayStatus> statuses;
    GameState* state = nullptr;
};

TEST_F(GameStateTest, TheFirstInstanceWinsAndClearsTheBusASecondOneDestroysItself) {
    EXPECT_EQ(GameState::Instance(), state);
    // A listener added after the first instance survives the second one's creation.
    MobMover& mover = MakeMob(StraightPath({0, 0, 0}, {1, 0, 0}), 1.f);
    world.Step();
    // This one listener is the mob's own, waiting for the hero's death. It is the probe for
    // whether the bus has been cleared.
    ASSERT_EQ(GlobalEventService::ListenerCount<HeroKilledEvent>(), 1u);
    auto& second = world.CreateObject("SecondGameState");
    second.AddComponent<GameState>();
    world.Step();
    EXPECT_EQ(GameState::Instance(), state);
    EXPECT_EQ(world.FindObject("SecondGameState"), nullptr);
    // The second instance must give way before it touches the bus, or the mob would no longer hear
    // of the hero's death.
    EXPECT_EQ(GlobalEventService::ListenerCount<HeroKilledEvent>(), 1u);
    EXPECT_TRUE(mover.IsAlive());

    // Once the first is gone, the next one created takes over and starts from a clean bus.
    world.Destroy(&state->Object());
    world.Step();
    EXPECT_EQ(GameState::Instance(), nullptr);
    auto& third = world.CreateObject("ThirdGameState").AddComponent<GameState>();
    world.Step();
    EXPECT_EQ(GameState::Instance(), &third);
    // The mob was not destroyed, so its listener is missing only because the new first instance
    // cleared the bus.
    EXPECT_EQ(GlobalEventService::ListenerCount<HeroKilledEvent>(), 0u);
}

TEST_F(GameStateTest, SceneChangesSetTheStatusAndTheGameSceneClearsTheRunScore) {
    EXPECT_EQ(state->GetGamePlayStatus(), GamePlayStatus::Pause);
    struct Case {
        SceneType scene;
        GamePlayStatus status;
        bool raises;
    };
    const Case cases[] = {
        {SceneType::Launch, GamePlayStatus::WelcomeWindow, true},
        {SceneType::MainMenu, GamePlayStatus::StartMenu, true},
        {SceneType::Shop, GamePlayStatus::StartMenu, false},
        {SceneType::Inventory, GamePlayStatus::StartMenu, false},
        {SceneType::MainMenu, GamePlayStatus::StartMenu, true},  // the same status again
        {SceneType::Game, GamePlayStatus::Play, true},
        {SceneType::SkillTree, GamePlayStatus::Play, false},
    };
    // The cases form one chain: each starts from the status that the one before it left. Shop and
    // Inventory therefore keep StartMenu from the main menu, and SkillTree keeps Play from the
    // game scene.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ToString(c.scene)));
        // Planted anew before every change, so that a missing key afterwards means that this very
        // scene removed it.
        preferences.SetInt(GameState::SESSION_SCORE_PREFS, 7);
        statuses.clear();
        EnterScene(c.scene);
        // Longer than the quarter second of the time scale's tween, so the value checked below is
        // the settled one.
        world.RunFor(0.3f);
        EXPECT_EQ(state->GetGamePlayStatus(), c.status);
        // An event is counted even if the status stays the same, as on the second entry to the
        // main menu. Scenes that do not set a status raise none.
        EXPECT_EQ(statuses.size(), c.raises ? 1u : 0u);
        EXPECT_FLOAT_EQ(world.TimeScale(), 1.f);
        EXPECT_EQ(preferences.HasKey(GameState::SESSION_SCORE_PREFS), c.scene != SceneType::Game);
    }
}

TEST_F(GameStateTest, PauseTweensTimeToAStandstillInAQuarterSecondOfRealTimeAndResumeBringsItBack) {
    EnterScene(SceneType::Game);
    // Lets the tween started by entering the scene finish, so that the pause begins from a time
    // scale of 1.
    world.RunFor(0.3f);
    std::vector<float> targets;
    // The event reports the value aimed at, not the steps between, so one pause and one resume
    // give exactly 0 and 1.
    state->TimeScaleValueChanged.Add(this, "ts", [&](float v) { targets.push_back(v); });

    state->GamePause();
    EXPECT_EQ(state->GetGamePlayStatus(), GamePlayStatus::Pause);
    EXPECT_TRUE(pauseWindow->ActiveSelf());
    // The music falls silent within the call itself, while the time scale is still on its way
    // down.
    EXPECT_FLOAT_EQ(MusicDb(), Audio::SILENCE_DB);
    world.RunFor(0.1f);
    EXPECT_GT(world.TimeScale(), 0.f);
    EXPECT_LT(world.TimeScale(), 1.f);
    // Together with the 0.1 s above this makes 0.27 s, just past the 0.25 s of the tween.
    world.RunFor(0.17f);
    EXPECT_FLOAT_EQ(world.TimeScale(), 0.f);
    EXPECT_TRUE(journal.Has("Time Scale changed to 0"));
    const double frozenAt = world.GetTime().time;
    world.RunFor(2.f);
    EXPECT_DOUBLE_EQ(world.GetTime().time, frozenAt) << "game time stands still in the pause";

    state->GameUnpause();
    // The way back starts at a time scale of 0, where game time does not advance, so the tween can
    // only end because it runs on real time.
    world.RunFor(0.27f);
    EXPECT_FLOAT_EQ(world.TimeScale(), 1.f);
    EXPECT_EQ(state->GetGamePlayStatus(), GamePlayStatus::Play);
    EXPECT_EQ(targets, (std::vector<float>{0.f, 1.f}));
    EXPECT_FALSE(pauseWindow->ActiveSelf());
    EXPECT_FLOAT_EQ(MusicDb(), 0.f) << "the stored music volume comes back";
}

TEST_F(GameStateTest, PauseResumeAndLossOutsideTheGameSceneAreIgnored) {
    EnterScene(SceneType::MainMenu);
    world.RunFor(0.3f);
    // Entering the main menu has raised a status of its own. It is dropped here, so that anything
    // recorded below comes from the four calls.
    statuses.clear();
    state->GamePause();
    state->GameUnpause();
    state->GameLose();
    state->OnApplicationPause(true);
    world.RunFor(0.3f);
    EXPECT_TRUE(statuses.empty());
    EXPECT_EQ(journal.Count("Best Score Leaderboard reportet"), 0);
    EXPECT_EQ(state->GetGamePlayStatus(), GamePlayStatus::StartMenu);
    EXPECT_FLOAT_EQ(world.TimeScale(), 1.f);
    EXPECT_EQ(state->SessionLossScore(), 0);
}

TEST_F(GameStateTest, ALostRunOpensTheLoseWindowStaysInPlayAndReportsTheBestScore) {
    preferences.SetInt(GameState::BEST_SCORE_PREFS, 42);
    for (int run = 1; run <= 10; ++run) {
        SCOPED_TRACE(run);
        EnterScene(SceneType::Game);
        // Set after entering the scene, since entering the game scene removes the run's score.
        preferences.SetInt(GameState::SESSION_SCORE_PREFS, run);
        state->GameLose();
        EXPECT_TRUE(loseWindow->ActiveSelf());
        ASSERT_FALSE(markers.scores.empty());
        // The marker carries the score of the run just lost, not the best score of 42.
        EXPECT_EQ(markers.scores.back(), std::to_string(run));
        world.RunFor(0.3f);
        EXPECT_EQ(state->GetGamePlayStatus(), GamePlayStatus::Play);
        EXPECT_FLOAT_EQ(world.TimeScale(), 1.f);
    }
    // The losses add up although the scene was entered again before every run.
    EXPECT_EQ(state->SessionLossScore(), 10);
    // No leaderboard is configured here, so every report is refused, and only logged.
    EXPECT_EQ(journal.Count("Best Score Leaderboard reportet with False status"), 10);
}

TEST_F(GameStateTest, TheFifthAndTenthLostRunsShowAnInterstitial) {
    platform::HouseAdMediation::Settings settings;
    settings.appKey = "1a2b3c4d5";
    settings.loadSeconds = 0.1f;
    settings.closeAfterSeconds = 0.5f;
    settings.placements = {{"DefaultRewardedVideo", "Gold", 100}};
    auto& ads = world.AddSystem<platform::HouseAdMediation>(world, settings);
    auto& object = world.CreateObject("AdvertisementMediation");
    object.SetActive(false);
    auto& facade = object.AddComponent<AdvertisementMediation>();
    object.AddComponent<Interstitial>();
    facade.Construct(&ads, settings.appKey);
    object.SetActive(true);
    // Loading takes 0.1 s, so an interstitial is ready before the first lost run.
    world.RunFor(0.5f);  // the first interstitial loads
    std::vector<int> shownAfter;
    for (int run = 1; run <= 10; ++run) {
        EnterScene(SceneType::Game);
        state->GameLose();
        world.RunFor(0.2f);
        // On the runs without an interstitial there is nothing to close, and the next run starts
        // directly.
        if (!ads.IsShowing()) continue;
        shownAfter.push_back(run);
        // An interstitial can be closed 0.5 s after it opens. With the 0.2 s already passed, Close
        // has to succeed here.
        world.RunFor(0.5f);
        EXPECT_TRUE(ads.Close()) << run;
        world.RunFor(0.3f);  // the next one loads
    }
    EXPECT_EQ(shownAfter, (std::vector<int>{5, 10}));
}

TEST_F(GameStateTest, LosingTheFocusPausesARunningGameOnly) {
    EnterScene(SceneType::Game);
    // Getting the focus back is not a pause, so a running game simply goes on.
    state->OnApplicationPause(false);
    EXPECT_EQ(state->GetGamePlayStatus(), GamePlayStatus::Play);
    statuses.clear();
    state->OnApplicationPause(true);
    EXPECT_EQ(state->GetGamePlayStatus(), GamePlayStatus::Pause);
    EXPECT_TRUE(pauseWindow->ActiveSelf());
    state->OnApplicationPause(true);  // already paused: no second pause
    state->OnApplicationPause(false);
    EXPECT_EQ(state->GetGamePlayStatus(), GamePlayStatus::Pause) << "the player resumes";
    // The four calls to OnApplicationPause led to one change of status, the one made by the first
    // loss of focus.
    EXPECT_EQ(statuses.size(), 1u);
}

TEST_F(GameStateTest, AfterASceneLoadTheStoredMusicVolumeIsAppliedAgain) {
    preferences.SetFloat(Audio::MUSIC_VOLUME_PREFS_KEY, -12.f);
    // The mixer gets a level that differs from the stored -12 dB. If the scene load did not apply
    // the preference again, -3 dB would remain.
    world.System<platform::AudioSystem>().Mixer().SetFloat(
        Audio::MUSIC_VOLUME_AUDIO_MIXER_PARAMETER, -3.f);
    EnterScene(SceneType::MainMenu);
    EXPECT_FLOAT_EQ(MusicDb(), -12.f);
}

}  // namespace
}  // namespace sg::test
