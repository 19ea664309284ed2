// Input state machine: one-frame pressed/released flags, auto-releases, axes, pointers, names.
#include <gtest/gtest.h>

#include "platform/input/Input.h"

namespace sg::platform {
namespace {

// Feeds raw events into the input system and checks the state that game code reads from it. Pushed
// events wait in a queue until world.Step() runs the Input phase; only then do the held state, the
// one-frame flags, the axes and the pointer list change. Most tests therefore push, step and
// check, and step once more to see what lasts and what is gone. The key name tests at the end need
// no world.
struct InputFixture : ::testing::Test {
    World world;
    // A reference to the system that belongs to `world`, so `world` has to be declared first.
    InputSystem& input = world.System<InputSystem>();
};

TEST_F(InputFixture, PressedAndReleasedLastOneFrameHeldLastsUntilUp) {
    input.PushKey(Key::Q, true);
    EXPECT_FALSE(input.IsKeyHeld(Key::Q)) << "events wait for the Input phase";
    world.Step();
    EXPECT_TRUE(input.WasKeyPressed(Key::Q));
    EXPECT_TRUE(input.IsKeyHeld(Key::Q));
    world.Step();
    EXPECT_FALSE(input.WasKeyPressed(Key::Q));
    EXPECT_TRUE(input.IsKeyHeld(Key::Q));
    input.PushKey(Key::Q, true);  // key repeat is not a new press
    world.Step();
    // The key is already down, so a second down event leaves both the held state and the pressed
    // flag as they were.
    EXPECT_FALSE(input.WasKeyPressed(Key::Q));
    input.PushKey(Key::Q, false);
    world.Step();
    EXPECT_TRUE(input.WasKeyReleased(Key::Q));
    EXPECT_FALSE(input.IsKeyHeld(Key::Q));
    world.Step();
    EXPECT_FALSE(input.WasKeyReleased(Key::Q));
}

TEST_F(InputFixture, DownAndUpBetweenFramesStillReadsAsPressed) {
    input.PushKey(Key::Space, true);
    input.PushKey(Key::Space, false);
    // Both events are applied in one step: each sets its own flag, while the held state shows only
    // where the key ended up. A tap shorter than a frame is thus not lost.
    world.Step();
    EXPECT_TRUE(input.WasKeyPressed(Key::Space));
    EXPECT_TRUE(input.WasKeyReleased(Key::Space));
    EXPECT_FALSE(input.IsKeyHeld(Key::Space));
}

TEST_F(InputFixture, PressKeyReleasesNextFrameAndCanBePressedAgainAtOnce) {
    input.PressKey(Key::Keypad7);
    world.Step();
    EXPECT_TRUE(input.WasKeyPressed(Key::Keypad7));
    input.PressKey(Key::Keypad7);  // pressed again the very next frame: a second press
    // The automatic release of the first press is due in this same frame. The new press still has
    // to show as pressed and leave the key held, with its own release one frame later.
    world.Step();
    EXPECT_TRUE(input.WasKeyPressed(Key::Keypad7));
    EXPECT_TRUE(input.IsKeyHeld(Key::Keypad7));
    world.Step();
    EXPECT_TRUE(input.WasKeyReleased(Key::Keypad7));
    EXPECT_FALSE(input.IsKeyHeld(Key::Keypad7));
}

TEST_F(InputFixture, TapIsDownThenUpNextFrame) {
    input.Tap({100, 200}, 3);
    world.Step();
    ASSERT_EQ(input.PointerEvents().size(), 1u);
    EXPECT_EQ(input.PointerEvents()[0].phase, PointerPhase::Down);
    EXPECT_EQ(input.PointerEvents()[0].id, 3);
    EXPECT_TRUE(input.IsPointerHeld());
    EXPECT_EQ(input.PointerPosition(), Vec2(100, 200));
    // Nothing was pushed since the last step: the Up comes from Tap itself, one frame after its
    // Down.
    world.Step();
    ASSERT_EQ(input.PointerEvents().size(), 1u);
    EXPECT_EQ(input.PointerEvents()[0].phase, PointerPhase::Up);
    EXPECT_FALSE(input.IsPointerHeld());
    world.Step();
    EXPECT_TRUE(input.PointerEvents().empty());
}

TEST_F(InputFixture, TwoTouchesHeldUntilBothUp) {
    input.PushPointer({1, {10, 10}, PointerPhase::Down});
    input.PushPointer({2, {50, 50}, PointerPhase::Down});
    // Finger 1 goes down and up within the frame while finger 2 stays down, so the last event is
    // an Up and yet a pointer is held. The state has to follow each id, not the latest phase.
    input.PushPointer({1, {12, 12}, PointerPhase::Up});
    world.Step();
    EXPECT_EQ(input.PointerEvents().size(), 3u);
    EXPECT_TRUE(input.IsPointerHeld());
    input.PushPointer({2, {50, 50}, PointerPhase::Up});
    world.Step();
    EXPECT_FALSE(input.IsPointerHeld());
}

TEST_F(InputFixture, Axes) {
    // `pad` comes last and has a default, so rows without gamepad buttons can leave it out.
    struct Case {
        std::vector<Key> keys;
        Vec2 stick;
        float horizontal, vertical;
        std::vector<GamepadButton> pad = {};
    };
    using B = GamepadButton;
    // Each axis is decided separately, by keys first, then the d-pad, then the stick. D with d-pad
    // left and down gives 1 horizontally, from the key, and -1 vertically, from the d-pad, as no
    // vertical key is down. Opposite directions on one device give 0.
    const Case cases[] = {
        {{}, {}, 0, 0},
        {{}, {0.3f, 0.3f}, -1, 0.3f, {B::DPadLeft}},  // the d-pad beats the stick on its axis
        {{}, {}, 0, 1, {B::DPadLeft, B::DPadRight, B::DPadUp}},
        {{Key::D}, {}, 1, -1, {B::DPadLeft, B::DPadDown}},  // keys beat the d-pad
        {{Key::Right}, {}, 1, 0},
        {{Key::A}, {}, -1, 0},
        {{Key::Left, Key::D}, {}, 0, 0},  // opposite keys cancel
        {{Key::W}, {}, 0, 1},
        {{Key::Down}, {}, 0, -1},
        {{}, {0.5f, -0.25f}, 0.5f, -0.25f},
        {{}, {3, -3}, 1, -1},                   // clamped
        {{Key::Left}, {0.7f, 0.4f}, -1, 0.4f},  // keys win on their own axis only
    };
    for (const Case& c : cases) {
        // A fresh world for each row, so that keys held by one row do not reach the next.
        World w;
        auto& in = w.System<InputSystem>();
        for (Key k : c.keys) in.PushKey(k, true);
        for (GamepadButton b : c.pad) in.PushButton(b, true);
        in.PushStick(c.stick.x, c.stick.y);
        w.Step();
        EXPECT_FLOAT_EQ(in.GetAxis("Horizontal"), c.horizontal);
        EXPECT_FLOAT_EQ(in.GetAxis("Vertical"), c.vertical);
        // A name that is neither of the two axes reads 0, whatever is held.
        EXPECT_EQ(in.GetAxis("Jump"), 0);
    }
}

TEST_F(InputFixture, GamepadButtonsAndReleaseAll) {
    input.PushButton(GamepadButton::A, true);
    input.PushKey(Key::LeftShift, true);
    input.PushPointer({0, {5, 5}, PointerPhase::Down});
    input.PushStick(1, 0);
    world.Step();
    EXPECT_TRUE(input.WasButtonPressed(GamepadButton::A));
    EXPECT_TRUE(input.IsButtonHeld(GamepadButton::A));
    input.ReleaseAll();
    // Like pushed events, the release shows after the next step, and the key gets its released
    // flag as with a normal up event. The stick also returns to 0.
    world.Step();
    EXPECT_FALSE(input.IsButtonHeld(GamepadButton::A));
    EXPECT_FALSE(input.IsKeyHeld(Key::LeftShift));
    EXPECT_TRUE(input.WasKeyReleased(Key::LeftShift));
    EXPECT_FALSE(input.IsPointerHeld());
    EXPECT_EQ(input.GetAxis("Horizontal"), 0);
}

TEST_F(InputFixture, TextAndQuit) {
    input.PushText("ab");
    input.PushText("c");
    input.RequestQuit();
    EXPECT_FALSE(input.QuitRequested());
    world.Step();
    EXPECT_EQ(input.TextInput(), "abc");
    EXPECT_TRUE(input.QuitRequested());
    world.Step();
    EXPECT_EQ(input.TextInput(), "");
    EXPECT_TRUE(input.QuitRequested()) << "a quit request is not forgotten";
}

TEST_F(InputFixture, WheelAddsUpOverTheFrameAndReadsZeroAfter) {
    input.PushWheel({10, 20}, {0, 1});
    input.PushWheel({30, 40}, {0.25f, -3.5f});  // a touchpad sends fractions
    EXPECT_EQ(input.WheelDelta(), Vec2{}) << "events wait for the Input phase";
    world.Step();
    // The deltas are summed per axis: 0 + 0.25 and 1 - 3.5 = -2.5. The position is not combined;
    // the last event's place counts, and it stays after the delta is back at zero.
    EXPECT_EQ(input.WheelDelta(), (Vec2{0.25f, -2.5f}));
    EXPECT_EQ(input.WheelPosition(), (Vec2{30, 40}));
    EXPECT_EQ(input.PointerEvents().size(), 0u) << "the wheel is not a pointer event";
    world.Step();
    EXPECT_EQ(input.WheelDelta(), Vec2{});
    EXPECT_EQ(input.WheelPosition(), (Vec2{30, 40}));
}

TEST(KeyNames, EveryKeyRoundTripsAndBadNamesAreUnknown) {
    for (int i = 1; i < static_cast<int>(Key::Count); ++i) {
        const Key k = static_cast<Key>(i);
        ASSERT_FALSE(KeyName(k).empty()) << i;
        // This also demands distinct names: if two keys shared one, the name could lead back to
        // only one of them.
        EXPECT_EQ(KeyFromName(KeyName(k)), k) << KeyName(k);
    }
    EXPECT_EQ(KeyName(Key::Keypad7), "Keypad7");
    // Lookup ignores case and accepts a bare digit for the number row, although KeyName may spell
    // these differently.
    EXPECT_EQ(KeyFromName("q"), Key::Q);
    EXPECT_EQ(KeyFromName("7"), Key::Num7);
    EXPECT_EQ(KeyFromName("space"), Key::Space);
    // Near misses: a prefix without its digit, a doubled letter, a number past the function keys
    // and a leading space, which is not trimmed.
    for (std::string_view bad : {"", "Unknown", "Keypad", "QQ", "F13", " Q"})
        EXPECT_EQ(KeyFromName(bad), Key::Unknown) << bad;
    EXPECT_EQ(KeyName(Key::Count), "Unknown");
}

}  // namespace
}  // namespace sg::platform
