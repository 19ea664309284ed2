// The game state: the single instance, statuses on scene changes, pause and resume with the time
// scale, the lost run, and losing the focus.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "RunFixture.h"
#include "core/GameSceneEvents.h"
#include "game_scene/GameState.h"
#include "platform/services/analytics/AnalyticsService.h"
#include "platform/storage/MemoryPreferenceStore.h"
#include "services/AnalyticsMarkers.h"

namespace sg::test {
namespace {

class GameStateTest : public RunFixture {
protected:
    GameStateTest() {
        services.sceneChangedOnType = &sceneChanged;
        services.applicationPauseChanged = &focusLost;
        services.setMusicMute = [this](bool mute) { calls.push_back(mute ? "mute" : "unmute"); };
        services.openPauseWindow = [this] { calls.push_back("open pause"); };
        services.closePauseWindow = [this] { calls.push_back("close pause"); };
        services.openLoseWindow = [this] { calls.push_back("open lose"); };
        services.showInterstitial = [this] { calls.push_back("interstitial"); };
        services.reportBestScore = [this](int best, std::function<void(bool)> done) {
            calls.push_back("leaderboard " + std::to_string(best));
            done(leaderboardAnswers);
        };
        auto& object = world.CreateObject("GameState");
        state = &object.AddComponent<GameState>();
        state->Construct(&preferences, services);
        state->GamePlayStatusChanged.Add(this, "status",
                                         [this](GamePlayStatus s) { statuses.push_back(s); });
        world.Step();
    }
    // The notifications below are the test's: the game state must go before they do.
    ~GameStateTest() override {
        for (auto* gameState : world.FindComponents<GameState>(true))
            world.Destroy(&gameState->Object());
        world.Step();
    }
    void EnterScene(SceneType scene) { sceneChanged.Raise(scene); }
    int Count(const std::string& call) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }

    platform::MemoryPreferenceStore preferences;
    Notification<SceneType> sceneChanged;
    Notification<bool> focusLost;
    GameStateServices services;
    std::vector<std::string> calls;
    /// The lost run's analytics marker joins the calls, in order.
    struct MarkerCalls : platform::IAnalyticsSink {
        std::vector<std::string>* calls;
        explicit MarkerCalls(std::vector<std::string>* c) : calls(c) {}
        void Marker(std::string_view name, const Parameters& parameters) override {
            if (name == AnalyticsMarkers::TOTAL_MOB_DESTROYED_MARKER_NAME)
                calls->push_back("marker " + parameters.at(0).second);
        }
    } markers{&calls};
    platform::ScopedAnalyticsSink scopedMarkers{markers};
    std::vector<GamePlayStatus> statuses;
    bool leaderboardAnswers = true;
    GameState* state = nullptr;
};

TEST_F(GameStateTest, TheFirstInstanceWinsAndClearsTheBusASecondOneDestroysItself) {
    EXPECT_EQ(GameState::Instance(), state);
    // A listener added after the first instance survives the second one's creation.
    MobMover& mover = MakeMob(StraightPath({0, 0, 0}, {1, 0, 0}), 1.f);
    world.Step();
    ASSERT_EQ(GlobalEventService::ListenerCount<HeroKilledEvent>(), 1u);
    auto& second = world.CreateObject("SecondGameState");
    second.AddComponent<GameState>();
    world.Step();
    EXPECT_EQ(GameState::Instance(), state);
    EXPECT_EQ(world.FindObject("SecondGameState"), nullptr);
    EXPECT_EQ(GlobalEventService::ListenerCount<HeroKilledEvent>(), 1u);
    EXPECT_TRUE(mover.IsAlive());

    // Once the first is gone, the next one created takes over and starts from a clean bus.
    world.Destroy(&state->Object());
    world.Step();
    EXPECT_EQ(GameState::Instance(), nullptr);
    auto& third = world.CreateObject("ThirdGameState").AddComponent<GameState>();
    world.Step();
    EXPECT_EQ(GameState::Instance(), &third);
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
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ToString(c.scene)));
        preferences.SetInt(GameState::SESSION_SCORE_PREFS, 7);
        statuses.clear();
        EnterScene(c.scene);
        world.RunFor(0.3f);
        EXPECT_EQ(state->GetGamePlayStatus(), c.status);
        EXPECT_EQ(statuses.size(), c.raises ? 1u : 0u);
        EXPECT_FLOAT_EQ(world.TimeScale(), 1.f);
        EXPECT_EQ(preferences.HasKey(GameState::SESSION_SCORE_PREFS), c.scene != SceneType::Game);
    }
}

TEST_F(GameStateTest, PauseTweensTimeToAStandstillInAQuarterSecondOfRealTimeAndResumeBringsItBack) {
    EnterScene(SceneType::Game);
    world.RunFor(0.3f);
    std::vector<float> targets;
    state->TimeScaleValueChanged.Add(this, "ts", [&](float v) { targets.push_back(v); });

    state->GamePause();
    EXPECT_EQ(state->GetGamePlayStatus(), GamePlayStatus::Pause);
    world.RunFor(0.1f);
    EXPECT_GT(world.TimeScale(), 0.f);
    EXPECT_LT(world.TimeScale(), 1.f);
    world.RunFor(0.17f);
    EXPECT_FLOAT_EQ(world.TimeScale(), 0.f);
    EXPECT_TRUE(journal.Has("Time Scale changed to 0"));
    const double frozenAt = world.GetTime().time;
    world.RunFor(2.f);
    EXPECT_DOUBLE_EQ(world.GetTime().time, frozenAt) << "game time stands still in the pause";

    state->GameUnpause();
    world.RunFor(0.27f);
    EXPECT_FLOAT_EQ(world.TimeScale(), 1.f);
    EXPECT_EQ(state->GetGamePlayStatus(), GamePlayStatus::Play);
    EXPECT_EQ(targets, (std::vector<float>{0.f, 1.f}));
    EXPECT_EQ(calls, (std::vector<std::string>{"mute", "open pause", "unmute", "close pause"}));
}

TEST_F(GameStateTest, PauseResumeAndLossOutsideTheGameSceneAreIgnored) {
    EnterScene(SceneType::MainMenu);
    world.RunFor(0.3f);
    statuses.clear();
    state->GamePause();
    state->GameUnpause();
    state->GameLose();
    focusLost.Raise(true);
    world.RunFor(0.3f);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(statuses.empty());
    EXPECT_EQ(state->GetGamePlayStatus(), GamePlayStatus::StartMenu);
    EXPECT_FLOAT_EQ(world.TimeScale(), 1.f);
    EXPECT_EQ(state->SessionLossScore(), 0);
}

TEST_F(GameStateTest, ALostRunOpensTheLoseWindowStaysInPlayAndEveryFifthAsksForAnAd) {
    preferences.SetInt(GameState::BEST_SCORE_PREFS, 42);
    for (int run = 1; run <= 10; ++run) {
        SCOPED_TRACE(run);
        EnterScene(SceneType::Game);
        preferences.SetInt(GameState::SESSION_SCORE_PREFS, run);
        calls.clear();
        leaderboardAnswers = run != 2;
        state->GameLose();
        std::vector<std::string> expected = {"marker " + std::to_string(run), "open lose",
                                             "leaderboard 42"};
        if (run % 5 == 0) expected.push_back("interstitial");
        EXPECT_EQ(calls, expected);
        world.RunFor(0.3f);
        EXPECT_EQ(state->GetGamePlayStatus(), GamePlayStatus::Play);
        EXPECT_FLOAT_EQ(world.TimeScale(), 1.f);
    }
    EXPECT_EQ(state->SessionLossScore(), 10);
    EXPECT_EQ(journal.Count("Best Score Leaderboard reportet with False status"), 1);
    EXPECT_EQ(journal.Count("Best Score Leaderboard reportet with True status"), 9);
}

TEST_F(GameStateTest, LosingTheFocusPausesARunningGameOnly) {
    EnterScene(SceneType::Game);
    focusLost.Raise(false);
    EXPECT_EQ(state->GetGamePlayStatus(), GamePlayStatus::Play);
    focusLost.Raise(true);
    EXPECT_EQ(state->GetGamePlayStatus(), GamePlayStatus::Pause);
    focusLost.Raise(true);  // already paused: no second pause window
    focusLost.Raise(false);
    EXPECT_EQ(state->GetGamePlayStatus(), GamePlayStatus::Pause) << "the player resumes";
    EXPECT_EQ(Count("open pause"), 1);
}

TEST_F(GameStateTest, AfterASceneLoadTheMusicIsReappliedAndTheBannerShowsOnlyInTheGameScene) {
    std::vector<bool> banner;
    int music = 0;
    GameStateServices s;
    s.showBanner = [&](bool show) { banner.push_back(show); };
    s.reapplyMusicVolume = [&] { ++music; };
    state->Construct(&preferences, s);
    world.SceneLoaded.Raise(2);
    world.SceneLoaded.Raise(1);
    EXPECT_EQ(banner, (std::vector<bool>{true, false}));
    EXPECT_EQ(music, 2);
}

}  // namespace
}  // namespace sg::test
