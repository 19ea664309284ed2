// SDL input backend against the dummy video driver: synthetic SDL events in, InputSystem state
// out.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "platform/input/sdl/SdlInputBackend.h"

namespace sg::platform {
namespace {

// Pushes hand-made SDL events into SDL's own queue and checks what the input system makes of them.
// On world.Step() the backend takes the events from that queue, translates keys, pointers, wheel
// and pads, and passes them on. SDL's video part has to be running before the backend is created
// and may stop only after it is gone. The dummy driver lets all this run without a display.
class SdlInput : public ::testing::Test {
protected:
    void SetUp() override {
        // The hint counts only when the video part starts, so it has to come before the init call.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        SdlInputOptions options;
        // Finger events carry positions as fractions of the screen, so the backend needs a size to
        // turn them into pixels. Unequal sides make a mix-up of x and y show.
        options.screenSize = [] { return Vec2{1000, 500}; };
        backend = CreateSdlInputBackend(options);
        input.SetBackend(backend.get());
    }
    void TearDown() override {
        // The input system holds a bare pointer to the backend, so it has to let go before the
        // backend is destroyed. SDL goes last, as the backend still uses it until then.
        input.SetBackend(nullptr);
        backend.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    static void Push(SDL_Event e) {
        e.common.timestamp = SDL_GetTicks();
        // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a
        // negative value on failure. An ASSERT in a helper leaves only the helper; the test itself
        // runs on, already marked as failed.
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    static void PushKey(SDL_Scancode sc, bool down, bool repeat = false) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.repeat = repeat;
        e.key.keysym.scancode = sc;
        Push(e);
    }
    static void PushFinger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event e{};
        e.type = type;
        // All fingers share one touch device, so only the finger id tells them apart.
        e.tfinger.touchId = 7;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        Push(e);
    }

    World world;
    InputSystem& input = world.System<InputSystem>();
    std::unique_ptr<IInputBackend> backend;
};

TEST_F(SdlInput, ScancodesMapToKeys) {
    // Includes number row and keypad digits side by side, since they must end up as different
    // keys.
    const std::pair<SDL_Scancode, Key> cases[] = {
        {SDL_SCANCODE_Q, Key::Q},
        {SDL_SCANCODE_Z, Key::Z},
        {SDL_SCANCODE_1, Key::Num1},
        {SDL_SCANCODE_0, Key::Num0},
        {SDL_SCANCODE_KP_7, Key::Keypad7},
        {SDL_SCANCODE_KP_9, Key::Keypad9},
        {SDL_SCANCODE_KP_1, Key::Keypad1},
        {SDL_SCANCODE_KP_3, Key::Keypad3},
        {SDL_SCANCODE_KP_0, Key::Keypad0},
        {SDL_SCANCODE_SPACE, Key::Space},
        {SDL_SCANCODE_RETURN, Key::Enter},
        {SDL_SCANCODE_ESCAPE, Key::Escape},
        {SDL_SCANCODE_LEFT, Key::Left},
        {SDL_SCANCODE_F12, Key::F12},
        {SDL_SCANCODE_RSHIFT, Key::RightShift},
    };
    // Each key goes through press, repeat and release, so it is up again before the next one
    // starts.
    for (auto [sc, key] : cases) {
        PushKey(sc, true);
        world.Step();
        EXPECT_TRUE(input.WasKeyPressed(key)) << KeyName(key);
        PushKey(sc, true, /*repeat=*/true);
        world.Step();
        EXPECT_FALSE(input.WasKeyPressed(key)) << "repeat of " << KeyName(key);
        PushKey(sc, false);
        world.Step();
        EXPECT_TRUE(input.WasKeyReleased(key)) << KeyName(key);
    }
}

TEST_F(SdlInput, MouseIsPointerZeroAndTouchFingersGetIdsFromOne) {
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 30;
    down.button.y = 40;
    Push(down);
    SDL_Event fromTouch = down;  // SDL's mouse copy of a touch must not double the touch
    fromTouch.button.which = SDL_TOUCH_MOUSEID;
    Push(fromTouch);
    PushFinger(SDL_FINGERDOWN, 1001, 0.5f, 0.5f);
    PushFinger(SDL_FINGERDOWN, 2002, 0.1f, 1.0f);
    world.Step();
    // Four events went in and three come out, because the mouse copy of the touch is dropped.
    ASSERT_EQ(input.PointerEvents().size(), 3u);
    EXPECT_EQ(input.PointerEvents()[0].id, 0);
    EXPECT_EQ(input.PointerEvents()[0].position, Vec2(30, 40));
    EXPECT_EQ(input.PointerEvents()[1].id, 1);
    // Half of 1000 by half of 500. The next finger's (0.1, 1.0) gives (100, 500) in the same way.
    EXPECT_EQ(input.PointerEvents()[1].position, Vec2(500, 250));
    EXPECT_EQ(input.PointerEvents()[2].id, 2);
    EXPECT_EQ(input.PointerEvents()[2].position, Vec2(100, 500));

    PushFinger(SDL_FINGERUP, 1001, 0.5f, 0.5f);
    PushFinger(SDL_FINGERDOWN, 3003, 0.2f, 0.2f);  // takes the freed id 1
    // Finger 2002 keeps id 2 although finger 1 was lifted and its id reused: ids stay fixed for as
    // long as a finger is down. Its new place is 0.2 * 1000 and 0.8 * 500.
    PushFinger(SDL_FINGERMOTION, 2002, 0.2f, 0.8f);
    world.Step();
    ASSERT_EQ(input.PointerEvents().size(), 3u);
    EXPECT_EQ(input.PointerEvents()[0].phase, PointerPhase::Up);
    EXPECT_EQ(input.PointerEvents()[1].id, 1);
    EXPECT_EQ(input.PointerEvents()[2].id, 2);
    EXPECT_EQ(input.PointerEvents()[2].phase, PointerPhase::Move);
    EXPECT_EQ(input.PointerEvents()[2].position, Vec2(200, 400));
}

TEST_F(SdlInput, WheelGivesPreciseNotchesAtTheMousePosition) {
    auto wheel = [](float preciseY, Sint32 y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.which = which;
        e.wheel.y = y;
        e.wheel.preciseY = preciseY;
        e.wheel.mouseX = 120;
        e.wheel.mouseY = 80;
        return e;
    };
    Push(wheel(0.5f, 0));  // a touchpad's half notch: the integer field says 0
    Push(wheel(-2, -2));
    Push(wheel(0, 1));                     // an old driver that fills in only the integer field
    Push(wheel(5, 5, SDL_TOUCH_MOUSEID));  // made up from a touch: dropped
    world.Step();
    // 0.5 - 2 + 1 = -0.5. The integer fields alone would give -1, the precise fields alone -1.5,
    // and counting the touch event would add 5.
    EXPECT_FLOAT_EQ(input.WheelDelta().y, -0.5f);
    EXPECT_EQ(input.WheelDelta().x, 0);
    EXPECT_EQ(input.WheelPosition(), (Vec2{120, 80}));
}

TEST_F(SdlInput, ControllerButtonsStickAndRemoval) {
    SDL_Event b{};
    b.type = SDL_CONTROLLERBUTTONDOWN;
    b.cbutton.button = SDL_CONTROLLER_BUTTON_X;
    Push(b);
    SDL_Event ax{};
    ax.type = SDL_CONTROLLERAXISMOTION;
    ax.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    ax.caxis.value = 32767;
    Push(ax);
    ax.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
    // SDL's y axis grows downwards while Vertical grows upwards, so the sign has to be turned. The
    // range is not symmetric around 16384, so the check below allows a small tolerance.
    ax.caxis.value = -16384;  // pushed up
    Push(ax);
    world.Step();
    EXPECT_TRUE(input.WasButtonPressed(GamepadButton::X));
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 1.f);
    EXPECT_NEAR(input.GetAxis("Vertical"), 0.5f, 1e-3);

    ax.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    // About 3% of the full range, as a stick at rest may report; it has to read as exactly 0.
    ax.caxis.value = 1000;
    Push(ax);
    ax.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
    ax.caxis.value = 1000;
    Push(ax);
    world.Step();
    EXPECT_EQ(input.GetAxis("Horizontal"), 0.f) << "inside the dead zone";

    SDL_Event added{};
    added.type = SDL_CONTROLLERDEVICEADDED;
    added.cdevice.which = 99;  // no such device: opening fails quietly
    Push(added);
    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    removed.cdevice.which = 99;
    Push(removed);
    world.Step();
    // No button-up event was sent for X, so the removal itself has to clear it.
    EXPECT_FALSE(input.IsButtonHeld(GamepadButton::X)) << "an unplugged pad holds nothing";
}

TEST_F(SdlInput, APluggedInControllerIsOpenedReadAndReleasedWhenUnplugged) {
    // SDL's virtual joystick goes through the same device-added / removed path as real pads.
    const int index = SDL_JoystickAttachVirtual(
        SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    // The device-added event is handled in this step. The button and axis are set only afterwards,
    // so that they reach a pad the backend has already opened.
    world.Step();  // the backend sees the pad arrive and opens it
    // The test's own handle, needed to move the virtual controls. SDL counts opens per joystick,
    // so closing it later does not close the pad for the backend.
    SDL_Joystick* stick = SDL_JoystickOpen(index);
    ASSERT_TRUE(stick) << SDL_GetError();
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
    // The lowest 16-bit value lies one step further from zero than the highest, yet it must read
    // as -1 and no lower.
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, -32768);
    world.Step();
    EXPECT_TRUE(input.WasButtonPressed(GamepadButton::A));
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), -1.f);

    SDL_JoystickClose(stick);
    ASSERT_EQ(SDL_JoystickDetachVirtual(index), 0) << SDL_GetError();
    // The test sent no button up and did not centre the axis, so both have to be reset by the
    // unplugging.
    world.Step();
    EXPECT_FALSE(input.IsButtonHeld(GamepadButton::A)) << "an unplugged pad holds nothing";
    EXPECT_EQ(input.GetAxis("Horizontal"), 0.f);
}

TEST_F(SdlInput, FocusLossReleasesAndQuitIsReported) {
    std::vector<bool> focus;
    backend->FocusChanged.Add(&focus, nullptr, [&](bool f) { focus.push_back(f); });
    PushKey(SDL_SCANCODE_W, true);
    world.Step();
    EXPECT_TRUE(input.IsKeyHeld(Key::W));

    SDL_Event w{};
    w.type = SDL_WINDOWEVENT;
    w.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Push(w);
    world.Step();
    // No key up was sent for W. While the window is out of focus the real one could go elsewhere,
    // and the key would stay held.
    EXPECT_FALSE(input.IsKeyHeld(Key::W));
    EXPECT_FALSE(backend->HasFocus());
    w.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    Push(w);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    // Focus gain and quit are handled in one step, and neither hides the other.
    world.Step();
    EXPECT_TRUE(backend->HasFocus());
    EXPECT_EQ(focus, (std::vector<bool>{false, true}));
    EXPECT_TRUE(backend->QuitRequested());
    EXPECT_TRUE(input.QuitRequested());
}

}  // namespace
}  // namespace sg::platform
