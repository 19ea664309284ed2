// The launch scene's flow: the first-launch mark, the loading bar, the ready state when the
// next scene is not there yet, and the change to the next scene when it is.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "authoring/LaunchDriver.h"
#include "authoring/LaunchScene.h"
#include "authoring/SceneList.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/storage/MemoryPreferenceStore.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSetup.h"
#include "services/ui/LoadingScreen.h"

using namespace sg;
using namespace sg::authoring;
using namespace sg::platform;

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr std::string_view kKey = LaunchDriver::IS_FIRST_ENTER_THE_GAME_PREFS;

struct Counter {
    int count = 0;
    void Hit() { ++count; }
};

class LaunchSceneTest : public ::testing::Test {
protected:
    /// The real scene list, with a main menu that only counts how often it was built when
    /// `withMainMenu` is set.
    void Launch(bool withMainMenu = false) {
        InstallUi(world);
        world.AddSystem<TweenSystem>();
        auto scenes = MakeSceneList(SceneContext{&prefs});
        if (withMainMenu)
            scenes[static_cast<size_t>(SceneType::MainMenu)].build = [this](World& w) {
                ++mainMenuBuilds;
                w.CreateObject("MainMenuMarker");
            };
        world.SetSceneList(std::move(scenes));
        world.LoadSceneNow(0);
        driver = world.FindComponent<LaunchDriver>();
        bar = world.FindComponent<LoadingScreen>(true);
        ASSERT_NE(driver, nullptr);
        ASSERT_NE(bar, nullptr);
    }
    void Seconds(float s) { world.RunFor(s, kFrame); }
    float Fill() const { return bar->LoadingFillImage()->FillAmount(); }

    World world;
    MemoryPreferenceStore prefs;
    LaunchDriver* driver = nullptr;
    LoadingScreen* bar = nullptr;
    int mainMenuBuilds = 0;
};

TEST_F(LaunchSceneTest, MarksTheFirstLaunchAfterTheDelay) {
    struct Case {
        std::optional<int> stored;
        int expected;
    };
    for (const Case c : {Case{std::nullopt, 0}, Case{0, 1}, Case{1, 1}}) {
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "first launch");
        World fresh;
        MemoryPreferenceStore store;
        if (c.stored) store.SetInt(kKey, *c.stored);
        fresh.AddSystem<TweenSystem>();
        fresh.SetSceneList(MakeSceneList(SceneContext{&store}));
        fresh.LoadSceneNow(0);

        fresh.RunFor(LaunchDriver::LAUNCH_DELAY_DURATION - 0.1f, kFrame);
        EXPECT_EQ(store.HasKey(kKey), c.stored.has_value())
            << "nothing is written before the delay";
        fresh.RunFor(0.2f, kFrame);
        ASSERT_TRUE(store.HasKey(kKey));
        EXPECT_EQ(store.GetInt(kKey, -1), c.expected);
    }
}

TEST_F(LaunchSceneTest, ShowsTheScreenThenFillsTheBarAndWaitsReady) {
    Launch();
    auto* version = world.FindObject("VersionLabel");
    ASSERT_NE(version, nullptr);
    EXPECT_NE(version->GetComponent<Text>()->GetText().find(SG_VERSION), std::string::npos);
    ASSERT_NE(world.FindObject("Hint"), nullptr);
    EXPECT_FALSE(world.FindObject("Hint")->GetComponent<Text>()->GetText().empty());
    ASSERT_NE(world.FindObject("Logo"), nullptr);
    EXPECT_FALSE(bar->Object().ActiveSelf()) << "the bar shows up when the load starts";

    Counter ended;
    bar->LoadingEnded.Add(&ended, &Counter::Hit);
    Seconds(LaunchDriver::LAUNCH_DELAY_DURATION + 0.05f);
    EXPECT_TRUE(bar->Object().ActiveSelf());
    EXPECT_TRUE(driver->IsLoading());
    EXPECT_LT(Fill(), 0.2f);

    Seconds(LAUNCH_SCENE_LOAD_DURATION);
    EXPECT_EQ(Fill(), 1.f);
    EXPECT_EQ(ended.count, 1);
    EXPECT_FALSE(driver->IsLoading());
    EXPECT_TRUE(driver->IsReady()) << "no main menu yet: the launch screen waits";
    EXPECT_TRUE(world.FindObject("ReadyHint")->ActiveSelf());
    EXPECT_EQ(world.CurrentScene(), 0);

    // A tap tries again and, with nothing to go to, keeps the screen.
    world.System<InputSystem>().Tap({960, 540});
    Seconds(0.1f);
    EXPECT_TRUE(driver->IsReady());
    EXPECT_EQ(world.CurrentScene(), 0);
}

TEST_F(LaunchSceneTest, StartLoadTwiceRunsOneLoadAndChangesSceneOnce) {
    Launch(/*withMainMenu=*/true);
    Counter started, ended;
    bar->LoadingStarted.Add(&started, &Counter::Hit);
    bar->LoadingEnded.Add(&ended, &Counter::Hit);

    world.Step(kFrame);
    driver->StartLoad();
    driver->StartLoad();
    Seconds(LaunchDriver::LAUNCH_DELAY_DURATION +
            0.1f);  // the delay's own StartLoad is ignored too
    EXPECT_EQ(started.count, 1);

    Seconds(LAUNCH_SCENE_LOAD_DURATION + 0.1f);
    EXPECT_EQ(ended.count, 1);
    EXPECT_EQ(mainMenuBuilds, 1);
    EXPECT_EQ(world.CurrentScene(), static_cast<int>(SceneType::MainMenu));
    EXPECT_NE(world.FindObject("MainMenuMarker"), nullptr);
    EXPECT_EQ(world.FindObject("LaunchDriver"), nullptr) << "the launch scene is gone";
}

TEST_F(LaunchSceneTest, ZeroLoadDurationMovesOnTheFrameAfterTheBarStarts) {
    Launch(/*withMainMenu=*/true);
    driver->Construct(&prefs, bar, 0.f, nullptr);
    while (!prefs.HasKey(kKey) && world.GetTime().time < 5) world.Step(kFrame);
    ASSERT_TRUE(prefs.HasKey(kKey));
    EXPECT_EQ(Fill(), 1.f) << "the bar is full at once";
    EXPECT_EQ(world.CurrentScene(), 0);
    world.Step(kFrame);
    EXPECT_EQ(world.CurrentScene(), static_cast<int>(SceneType::MainMenu));
}

}  // namespace
