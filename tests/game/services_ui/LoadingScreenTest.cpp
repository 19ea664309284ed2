// The loading bar: timed fill with the default easing, one end per load, zero-length loads,
// restarts, and hiding the bar mid-load.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/World.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/UiImage.h"
#include "services/ui/LoadingScreen.h"

using namespace sg;
using namespace sg::platform;

namespace {

constexpr float kFrame = 1.f / 60.f;

struct Counter {
    int count = 0;
    void Hit() { ++count; }
};

// The bar is built inside an ObjectTemplate, and the builder hands its components back through
// screen and fill, so both stay null until the template has been built. The counters are attached
// after Instantiate, so started and ended hold what the tests cause.
class LoadingScreenTest : public ::testing::Test {
protected:
    LoadingScreenTest() {
        world.AddSystem<TweenSystem>();
        ObjectTemplate bar("LoadingBar", [this](SceneObject& root) {
            screen = &root.AddComponent<LoadingScreen>();
            fill = &root.GetWorld().CreateObject("Fill", &root).AddComponent<UiImage>();
            fill->SetType(ImageType::Filled);
            fill->SetFillAmount(0.6f);  // authored values do not survive creation
            screen->SetLoadingFillImage(fill);
        });
        world.Instantiate(bar);
        screen->LoadingStarted.Add(&started, &Counter::Hit);
        screen->LoadingEnded.Add(&ended, &Counter::Hit);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }
    bool BarShown() const { return screen->Object().ActiveSelf(); }

    World world;
    LoadingScreen* screen = nullptr;
    UiImage* fill = nullptr;
    Counter started, ended;
};

TEST_F(LoadingScreenTest, FillsOverItsDurationWithTheDefaultEaseThenEndsOnce) {
    EXPECT_EQ(fill->FillAmount(), 0.f);
    screen->Object().SetActive(false);

    screen->StartLoad(2.f);
    EXPECT_EQ(started.count, 1);
    EXPECT_TRUE(BarShown()) << "starting a load shows the bar";

    Frames(60);
    // Sixty frames of 1/60 s are 1 s, half of the 2 s load, so the easing is sampled at 0.5. The
    // tolerance of 0.02 leaves room for a frame or two of offset, as one frame is 1/120 of the
    // progress.
    EXPECT_NEAR(fill->FillAmount(), Evaluate(Ease::Default, 0.5f), 0.02f);
    EXPECT_EQ(ended.count, 0);

    // Game time: a frozen game freezes the bar.
    world.SetTimeScale(0);
    const float frozen = fill->FillAmount();
    // Two seconds of frozen frames are more than the 1 s the load has left, so a bar that ignored
    // the time scale would have ended here.
    Frames(120);
    EXPECT_EQ(fill->FillAmount(), frozen);
    EXPECT_EQ(ended.count, 0);
    world.SetTimeScale(1);

    // The load has now run 60 + 62 = 122 frames against the 120 it needs. The two spare frames
    // absorb the rounding of the summed steps.
    Frames(62);
    EXPECT_EQ(fill->FillAmount(), LoadingScreen::FULL_FILL_VALUE);
    EXPECT_EQ(ended.count, 1);
    EXPECT_FALSE(BarShown()) << "a full bar hides itself";

    Frames(180);
    EXPECT_EQ(ended.count, 1);
    EXPECT_EQ(started.count, 1);
}

TEST_F(LoadingScreenTest, ZeroLengthLoadFillsAtOnceAndEndsOnTheNextFrame) {
    // Not-a-number is listed because it fails every ordered comparison: a plain "duration <= 0"
    // test would let it through.
    for (float duration : {0.f, -1.f, std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(duration);
        // The round before leaves the bar full, and without this reset the check for 1 would pass
        // even if StartLoad did nothing.
        fill->SetFillAmount(0);
        ended.count = 0;
        screen->StartLoad(duration);
        EXPECT_EQ(fill->FillAmount(), 1.f);
        // A listener added right after starting must still hear the end.
        Counter late;
        screen->LoadingEnded.Add(&late, &Counter::Hit);
        EXPECT_EQ(ended.count, 0);
        Frames(1);
        EXPECT_EQ(ended.count, 1);
        EXPECT_EQ(late.count, 1);
        EXPECT_FALSE(BarShown());
        // The event was given the address of a local, so it is taken off before the loop body ends
        // and the counter is gone.
        screen->LoadingEnded.Remove(&late, &Counter::Hit);
    }
}

TEST_F(LoadingScreenTest, StartingAgainRestartsFromTheCurrentFillAndEndsOnce) {
    screen->StartLoad(4.f);
    Frames(60);
    const float reached = fill->FillAmount();
    ASSERT_GT(reached, 0.2f);

    screen->StartLoad(0.5f);
    EXPECT_EQ(started.count, 2);
    Frames(2);
    EXPECT_GE(fill->FillAmount(), reached) << "the second load goes on from where the bar is";
    Frames(30);
    EXPECT_EQ(ended.count, 1);
    EXPECT_EQ(fill->FillAmount(), 1.f);
    // The first load was due at frame 240. This run goes to frame 60 + 2 + 30 + 300 = 392, well
    // past it.
    Frames(300);
    EXPECT_EQ(ended.count, 1) << "the first load must not end the bar a second time";
}

TEST_F(LoadingScreenTest, HidingTheBarStopsTheLoad) {
    screen->StartLoad(1.f);
    Frames(30);
    screen->Object().SetActive(false);
    const float stopped = fill->FillAmount();
    Frames(120);
    EXPECT_EQ(ended.count, 0);
    EXPECT_EQ(fill->FillAmount(), stopped);

    screen->EndLoad();  // ending by hand still tells the listeners
    EXPECT_EQ(ended.count, 1);
    EXPECT_FALSE(BarShown());
}

}  // namespace
