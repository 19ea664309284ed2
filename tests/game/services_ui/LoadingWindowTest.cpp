// The timed overlay: opens on activation, closes itself after its loading time, and a hidden
// window's timer does not fire later.
#include <gtest/gtest.h>

#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/World.h"
#include "services/ui/LoadingWindow.h"

using namespace sg;
using namespace sg::platform;

namespace {

constexpr float kFrame = 1.f / 60.f;

struct Counter {
    int count = 0;
    void Hit() { ++count; }
};

// The listeners are attached and the object is switched off inside the builder, so each test
// starts with a hidden window and both counters at 0. The opening comes from the test's own
// SetActive or Activate call, not from creation.
class LoadingWindowTest : public ::testing::Test {
protected:
    LoadingWindowTest() {
        ObjectTemplate overlay("Overlay", [this](SceneObject& root) {
            window = &root.AddComponent<LoadingWindow>();
            window->SetLoadingTime(1.f);
            window->WindowOpened.Add(&opened, &Counter::Hit);
            window->WindowClosed.Add(&closed, &Counter::Hit);
            root.SetActive(false);
        });
        world.Instantiate(overlay);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }
    bool Shown() const { return window->Object().ActiveSelf(); }

    World world;
    LoadingWindow* window = nullptr;
    Counter opened, closed;
};

TEST_F(LoadingWindowTest, OpensOnActivationAndClosesAfterItsLoadingTime) {
    window->Object().SetActive(true);
    EXPECT_EQ(opened.count, 1);
    // The closing moment is bracketed: 58 frames are about 0.97 s, just short of the 1 s loading
    // time, and 3 more make 61 frames, just past it.
    Frames(58);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(closed.count, 0);
    Frames(3);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(closed.count, 1);
    Frames(120);
    EXPECT_EQ(closed.count, 1);
}

TEST_F(LoadingWindowTest, ActivateOnAHiddenWindowOpensItOnce) {
    window->Activate();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(opened.count, 1);
    Frames(61);
    EXPECT_EQ(closed.count, 1);
}

TEST_F(LoadingWindowTest, HidingEarlyStopsTheTimerAndShowingAgainStartsAFreshOne) {
    window->Object().SetActive(true);
    Frames(45);
    window->Object().SetActive(false);
    // The first timer had run 45 of its 60 frames, so it would fire 15 frames into this hidden
    // stretch. Hiding the object by hand does not count as closing either.
    Frames(60);
    EXPECT_EQ(closed.count, 0) << "the old timer must not close the window later";

    window->Object().SetActive(true);
    EXPECT_EQ(opened.count, 2);
    // A timer that resumed instead of restarting would have 15 frames left and close the window
    // here. A fresh one needs 60, which the next 16 frames pass at 61.
    Frames(45);
    EXPECT_TRUE(Shown()) << "a fresh timer runs the whole loading time";
    Frames(16);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(closed.count, 1);
}

}  // namespace
