// Scripted input: events fire at their frame or real time, in order, through the InputSystem.
#include <gtest/gtest.h>

#include "platform/input/ScriptedInput.h"

namespace sg::platform {
namespace {

// Plays a script of input events into a world and checks in which frame each one reaches the input
// system. The script is installed as the input system's backend, so its events take effect during
// world.Step() like those of a real device. An event waits either for a frame number or for an
// amount of real time.
TEST(ScriptedInput, FramesAndTimesFireInOrder) {
    World world;
    auto& input = world.System<InputSystem>();
    ScriptedInput script(world);
    input.SetBackend(&script);
    script.AtFrame(3).PressKey(Key::Q).Tap({10, 20});
    script.AtTime(0.5).KeyDown(Key::A);
    script.AtTime(1.0).KeyUp(Key::A);
    // Added after the timed events but due before them: the due moment decides when an event
    // fires, not the order of the calls. Frame 3 gets both chains.
    script.AtFrame(3).Text("x").Wheel({7, 8}, {0, -1});

    std::vector<uint64_t> qFrames, aHeldFrames;
    for (int i = 0; i < 90; ++i) {
        world.Step();
        if (input.WasKeyPressed(Key::Q)) qFrames.push_back(world.GetTime().frameCount);
        if (input.IsKeyHeld(Key::A)) aHeldFrames.push_back(world.GetTime().frameCount);
        if (world.GetTime().frameCount == 3) {
            // Only the tap's Down; its Up follows in frame 4.
            EXPECT_EQ(input.PointerEvents().size(), 1u);
            EXPECT_EQ(input.TextInput(), "x");
            EXPECT_EQ(input.WheelDelta(), (Vec2{0, -1}));
            EXPECT_EQ(input.WheelPosition(), (Vec2{7, 8}));
        }
    }
    EXPECT_EQ(qFrames, std::vector<uint64_t>{3});
    ASSERT_FALSE(aHeldFrames.empty());
    EXPECT_EQ(aHeldFrames.front(), 30u);  // 30 steps of 1/60 s = 0.5 s
    EXPECT_EQ(aHeldFrames.back(), 59u);   // released in frame 60 (1.0 s)
    EXPECT_TRUE(script.Finished());
    // Counts scripted calls: PressKey, Tap, KeyDown, KeyUp, Text and Wheel. The automatic releases
    // are not included.
    EXPECT_EQ(script.FiredCount(), 6u);
}

TEST(ScriptedInput, PastEventsFireAtOnceAndTimeIgnoresTimeScale) {
    World world;
    auto& input = world.System<InputSystem>();
    world.SetTimeScale(0);
    // Takes the world well past frame 1 before the script exists, so the AtFrame(1) event is
    // already overdue when added and fires in the next step.
    world.RunFor(1.0f);
    ScriptedInput script(world);
    input.SetBackend(&script);
    script.AtFrame(1).PressKey(Key::Escape);
    script.AtTime(1.2).PressKey(Key::Enter);
    world.Step();
    EXPECT_TRUE(input.WasKeyPressed(Key::Escape));
    // Real time is now about 1.017 s, still short of 1.2 s; the further 0.2 s below passes it.
    EXPECT_FALSE(input.WasKeyPressed(Key::Enter));
    world.RunFor(0.2f);
    EXPECT_TRUE(script.Finished()) << "real time runs on while the game is paused";
}

TEST(ScriptedInput, FocusAndQuit) {
    World world;
    auto& input = world.System<InputSystem>();
    ScriptedInput script(world);
    input.SetBackend(&script);
    std::vector<bool> focus;
    script.FocusChanged.Add(&focus, nullptr, [&](bool f) { focus.push_back(f); });
    script.AtFrame(1).KeyDown(Key::D);
    script.AtFrame(2).Focus(false);
    script.AtFrame(3).Focus(true).Quit();
    world.Step();
    EXPECT_TRUE(input.IsKeyHeld(Key::D));
    world.Step();
    EXPECT_FALSE(script.HasFocus());
    world.Step();
    // The focus is back by this frame, but D stays up until a new key down arrives.
    EXPECT_FALSE(input.IsKeyHeld(Key::D)) << "losing the focus releases held keys";
    EXPECT_TRUE(script.HasFocus());
    EXPECT_EQ(focus, (std::vector<bool>{false, true}));
    EXPECT_TRUE(script.QuitRequested());
    EXPECT_TRUE(input.QuitRequested());
}

}  // namespace
}  // namespace sg::platform
