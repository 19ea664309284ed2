// Timed routines: waits on game time, real time, frames, conditions, children; stopping.
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/World.h"

using namespace sg::platform;

namespace {

// Runs coroutines on a component and checks when they resume and when they stop. Host adds nothing
// of its own and merely owns the routines. They report through pointers to locals of the test, so
// those locals must live as long as the routine can still run.
struct Host : Component {};

// Each wait starts from the frame that resumed the previous one, so the recorded times show both
// the deadline rule and any drift.
Routine Ticker(std::vector<double>* at, World* w) {
    for (int i = 0; i < 3; ++i) {
        co_await WaitSeconds{1.0};
        at->push_back(w->GetTime().time);
    }
}

TEST(Routine, GameTimeWaitsResumeOnTheFirstFrameAtOrAfterTheDeadline) {
    World w;
    auto& host = w.CreateObject("h").AddComponent<Host>();
    std::vector<double> at;
    host.StartRoutine(Ticker(&at, &w));
    // 3.5 s in frames of 0.25 s leaves room after the third tick for the routine to finish. 0.25
    // is exact in binary, so the times add up to exactly 1.0 and 3.0.
    w.RunFor(3.5f, 0.25f);
    ASSERT_EQ(at.size(), 3u);
    EXPECT_DOUBLE_EQ(at[0], 1.0);
    EXPECT_DOUBLE_EQ(at[2], 3.0);
    EXPECT_EQ(host.RunningRoutines(), 0);
}

TEST(Routine, TimeScaleZeroFreezesGameWaitsButNotRealWaits) {
    World w;
    auto& host = w.CreateObject("h").AddComponent<Host>();
    bool game = false, real = false;
    // The lambda captures nothing and takes the pointer as a parameter. Parameters are copied into
    // the coroutine's frame, whereas captures would stay in this temporary closure, which is gone
    // before the routine resumes.
    host.StartRoutine([](bool* d) -> Routine {
        co_await WaitSeconds{0.5};
        *d = true;
    }(&game));
    host.StartRoutine([](bool* d) -> Routine {
        co_await WaitRealSeconds{0.5};
        *d = true;
    }(&real));
    w.SetTimeScale(0);
    w.RunFor(1.f);
    EXPECT_FALSE(game);
    EXPECT_TRUE(real);
}

Routine Child(std::vector<int>* log) {
    log->push_back(2);
    co_await NextFrame{};
    log->push_back(3);
}
Routine Parent(std::vector<int>* log, bool* flag) {
    log->push_back(1);
    // The child runs at once to its own first wait, so 2 is logged before StartRoutine returns.
    // When the child ends, the parent goes on within the same step, which is why 3 and 4 appear
    // together.
    co_await Child(log);
    log->push_back(4);
    // Captures the pointer, not the value, so the condition sees the flag change after the wait
    // began.
    co_await Until{[flag] { return *flag; }};
    log->push_back(5);
}

TEST(Routine, RunsAtOnceToFirstWaitAndAwaitsChildrenAndConditions) {
    World w;
    auto& host = w.CreateObject("h").AddComponent<Host>();
    std::vector<int> log;
    bool flag = false;
    host.StartRoutine(Parent(&log, &flag));
    EXPECT_EQ(log, (std::vector<int>{1, 2}));
    w.Step();
    EXPECT_EQ(log, (std::vector<int>{1, 2, 3, 4}));
    w.Step();
    flag = true;
    w.Step();
    EXPECT_EQ(log, (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST(Routine, DeactivatingOrDestroyingTheOwnerStopsItsRoutines) {
    World w;
    auto& obj = w.CreateObject("h");
    auto& host = obj.AddComponent<Host>();
    int ticks = 0;
    // Adds one per frame and never ends by itself, so ticks shows exactly how long the owner let
    // it run.
    auto forever = [](int* t) -> Routine {
        for (;;) {
            co_await NextFrame{};
            ++*t;
        }
    };
    host.StartRoutine(forever(&ticks));
    w.Step();
    w.Step();
    EXPECT_EQ(ticks, 2);
    obj.SetActive(false);
    w.Step();
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(host.RunningRoutines(), 0);
    obj.SetActive(true);
    // Reactivating does not bring the old routine back, so a new one is started. Were both alive,
    // the next step would add 2 and the final count of 4 would be exceeded.
    host.StartRoutine(forever(&ticks));
    w.Step();
    w.Destroy(&obj);  // takes effect at the end of this frame, after routines ran once more
    w.Step();
    EXPECT_EQ(ticks, 4);
    w.Step();
    EXPECT_EQ(ticks, 4);
}

TEST(Routine, StartingOnAnInactiveComponentDoesNothing) {
    World w;
    auto& obj = w.CreateObject("h");
    auto& host = obj.AddComponent<Host>();
    obj.SetActive(false);
    bool ran = false;
    host.StartRoutine([](bool* r) -> Routine {
        *r = true;
        // Makes the lambda a coroutine although it waits for nothing. Started on an active
        // component it would finish at once, so no step is needed before checking ran.
        co_return;
    }(&ran));
    EXPECT_FALSE(ran);
}

TEST(Routine, AnExceptionInAChildReachesTheParent) {
    World w;
    auto& host = w.CreateObject("h").AddComponent<Host>();
    bool caught = false;
    auto thrower = []() -> Routine {
        // Waiting first makes the throw happen during Step, when the child is resumed, and not
        // inside StartRoutine.
        co_await NextFrame{};
        throw std::runtime_error("boom");
    };
    // make is taken by value so that the callable lives in the parent's coroutine frame.
    auto parent = [](bool* c, auto make) -> Routine {
        try {
            co_await make();
        } catch (const std::runtime_error&) {
            *c = true;
        }
    };
    host.StartRoutine(parent(&caught, thrower));
    w.Step();
    EXPECT_TRUE(caught);
}

}  // namespace
