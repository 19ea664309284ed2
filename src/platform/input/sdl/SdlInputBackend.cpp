// SDL2 input backend: maps SDL keyboard, mouse, touch, game-controller and window events to
// InputSystem calls.
#include "platform/input/sdl/SdlInputBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace sg::platform {

namespace {

// Turns SDL's event queue into InputSystem calls. Each Poll empties the queue, and an event goes
// first to the optional rawEvent hook and then to Handle, which pushes simple input itself and
// passes fingers, wheel and axes to helpers. Two lookup functions translate SDL's key and button
// codes. Open pads, the finger-to-pointer map and the last stick position outlive a poll, because
// later events refer back to them. Losing focus clears fingers and stick but keeps the pads open.
Key MapScancode(SDL_Scancode sc) {
    // The range mappings add the offset within SDL's run to the first Key of ours, so the Key
    // values of each run must stay consecutive and in SDL's order. SDL_SCANCODE_C, for example, is
    // offset 2 and becomes Key::A + 2.
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + (sc - SDL_SCANCODE_A));
    // SDL orders the number row 1..9, 0.
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
        return static_cast<Key>(static_cast<int>(Key::Num1) + (sc - SDL_SCANCODE_1));
    // The keypad also runs 1..9 with 0 after it, so its 0 has a case of its own in the switch
    // below.
    if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9)
        return static_cast<Key>(static_cast<int>(Key::Keypad1) + (sc - SDL_SCANCODE_KP_1));
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (sc - SDL_SCANCODE_F1));
    switch (sc) {
        case SDL_SCANCODE_0:
            return Key::Num0;
        case SDL_SCANCODE_KP_0:
            return Key::Keypad0;
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return Key::Enter;
        case SDL_SCANCODE_ESCAPE:
            return Key::Escape;
        case SDL_SCANCODE_BACKSPACE:
            return Key::Backspace;
        case SDL_SCANCODE_TAB:
            return Key::Tab;
        case SDL_SCANCODE_LEFT:
            return Key::Left;
        case SDL_SCANCODE_RIGHT:
            return Key::Right;
        case SDL_SCANCODE_UP:
            return Key::Up;
        case SDL_SCANCODE_DOWN:
            return Key::Down;
        case SDL_SCANCODE_LSHIFT:
            return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT:
            return Key::RightShift;
        case SDL_SCANCODE_LCTRL:
            return Key::LeftCtrl;
        case SDL_SCANCODE_RCTRL:
            return Key::RightCtrl;
        case SDL_SCANCODE_LALT:
            return Key::LeftAlt;
        case SDL_SCANCODE_RALT:
            return Key::RightAlt;
        // Android's back button arrives as AC_BACK; the game treats it like Escape.
        case SDL_SCANCODE_AC_BACK:
            return Key::Escape;
        default:
            return Key::Unknown;
    }
}

// Writes `out` only when it returns true. Buttons without a case return false and leave `out` as
// it was, so the caller must test the result before reading it.
bool MapButton(Uint8 b, GamepadButton& out) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A:
            out = GamepadButton::A;
            return true;
        case SDL_CONTROLLER_BUTTON_B:
            out = GamepadButton::B;
            return true;
        case SDL_CONTROLLER_BUTTON_X:
            out = GamepadButton::X;
            return true;
        case SDL_CONTROLLER_BUTTON_Y:
            out = GamepadButton::Y;
            return true;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            out = GamepadButton::LeftShoulder;
            return true;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            out = GamepadButton::RightShoulder;
            return true;
        case SDL_CONTROLLER_BUTTON_BACK:
            out = GamepadButton::Back;
            return true;
        case SDL_CONTROLLER_BUTTON_START:
            out = GamepadButton::Start;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            out = GamepadButton::DPadUp;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            out = GamepadButton::DPadDown;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            out = GamepadButton::DPadLeft;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            out = GamepadButton::DPadRight;
            return true;
        default:
            return false;
    }
}

class SdlInputBackend final : public IInputBackend {
public:
    // Each flag records whether that subsystem's init succeeded, since SDL counts inits and the
    // destructor may only undo those that took effect. A failed init does not throw: the backend
    // still exists, without that source of events.
    explicit SdlInputBackend(SdlInputOptions options) : _options(std::move(options)) {
        _ownsEvents = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
        _ownsControllers = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
        if (_ownsControllers) SDL_GameControllerEventState(SDL_ENABLE);
    }

    // Pads are closed while the controller subsystem is still running, because quitting it first
    // would invalidate the handles.
    ~SdlInputBackend() override {
        for (auto& [id, pad] : _pads) SDL_GameControllerClose(pad);
        if (_ownsControllers) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        if (_ownsEvents) SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }

    void Poll(InputSystem& input) override {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            // The hook runs before mapping, so it has seen an event by the time that event's input
            // reaches the InputSystem. It also gets the events Handle ignores.
            if (_options.rawEvent) _options.rawEvent(&e);
            Handle(input, e);
        }
    }

private:
    void Handle(InputSystem& input, const SDL_Event& e) {
        switch (e.type) {
            case SDL_QUIT:
                // The quit is recorded twice: on the backend itself and in the InputSystem.
                SetQuitRequested();
                input.RequestQuit();
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // While a key is held SDL keeps sending KEYDOWN with `repeat` set; dropping those
                // leaves one press and one release per hold.
                if (e.key.repeat) break;
                input.PushKey(MapScancode(e.key.keysym.scancode), e.type == SDL_KEYDOWN);
                break;
            case SDL_TEXTINPUT:
                input.PushText(e.text.text);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // Only the left button acts as pointer 0. The touch check keeps a finger, already
                // reported by its own finger events, from also arriving as a mouse press.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                    break;
                input.PushPointer(
                    {0,
                     {float(e.button.x), float(e.button.y)},
                     e.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up});
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                // Moves are pushed whether or not the button is down, so pointer 0 also reports
                // hovering.
                input.PushPointer({0, {float(e.motion.x), float(e.motion.y)}, PointerPhase::Move});
                break;
            case SDL_MOUSEWHEEL:
                HandleWheel(input, e.wheel);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION:
                HandleFinger(input, e.tfinger, e.type);
                break;
            case SDL_CONTROLLERDEVICEADDED:
                // In an added event `which` is a device index, but in removed events it is the
                // instance id. The map is therefore keyed by instance id, read from the opened
                // pad. A pad that fails to open is not stored.
                if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which))
                    _pads[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                // The pad may be missing here if opening it failed. The releases below are sent
                // either way.
                if (auto it = _pads.find(e.cdevice.which); it != _pads.end()) {
                    SDL_GameControllerClose(it->second);
                    _pads.erase(it);
                }
                // Whatever the lost pad held must not stay held.
                for (int b = 0; b < static_cast<int>(GamepadButton::Count); ++b)
                    input.PushButton(static_cast<GamepadButton>(b), false);
                // The remembered position is cleared along with the pushed one; otherwise the next
                // single-axis event would bring back the lost pad's other axis.
                _stick = {};
                input.PushStick(0, 0);
                break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP: {
                GamepadButton b;
                // `b` has no value unless MapButton succeeds, so the push depends on its result.
                if (MapButton(e.cbutton.button, b))
                    input.PushButton(b, e.type == SDL_CONTROLLERBUTTONDOWN);
                break;
            }
            case SDL_CONTROLLERAXISMOTION:
                HandleAxis(input, e.caxis);
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) LoseFocus(input);
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) SetFocus(true);
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                LoseFocus(input);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                SetFocus(true);
                break;
            default:
                break;
        }
    }

    // Shared by window focus loss and the app going to the background. Releases are pushed before
    // the focus flag changes. Clearing `_stick` keeps an old axis value from returning with the
    // first axis event after focus comes back.
    void LoseFocus(InputSystem& input) {
        input.ReleaseAll();
        _stick = {};
        _fingers.clear();  // their releases were just queued; later finger-ups are ignored
        SetFocus(false);
    }

    // Tries the caller's size first, then the event's window, the window with keyboard focus and
    // the one with mouse focus. With no window at all the size is 0 x 0, which puts a touch at the
    // origin.
    Vec2 ScreenSize(Uint32 windowId) const {
        if (_options.screenSize) return _options.screenSize();
        SDL_Window* w = windowId ? SDL_GetWindowFromID(windowId) : nullptr;
        if (!w) w = SDL_GetKeyboardFocus();
        if (!w) w = SDL_GetMouseFocus();
        int width = 0, height = 0;
        if (w) SDL_GetWindowSize(w, &width, &height);
        return {float(width), float(height)};
    }

    void HandleFinger(InputSystem& input, const SDL_TouchFingerEvent& f, Uint32 type) {
        if (f.touchId == SDL_MOUSE_TOUCHID) return;  // a touch SDL made up from the mouse
        const Vec2 size = ScreenSize(f.windowID);
        // SDL gives finger positions as fractions of the window: x = 0.25 on a 1920-wide screen
        // becomes 480.
        const Vec2 pos{f.x * size.x, f.y * size.y};
        auto it = _fingers.find(f.fingerId);
        if (type == SDL_FINGERDOWN) {
            if (it == _fingers.end()) {
                int id = 1;
                // Looks for the lowest id not in use, starting at 1 because 0 is the mouse. With
                // fingers 1 and 2 down, lifting 1 and touching again gives id 1, while finger 2
                // keeps its own.
                while (std::any_of(_fingers.begin(), _fingers.end(),
                                   [&](const auto& kv) { return kv.second == id; }))
                    ++id;
                it = _fingers.emplace(f.fingerId, id).first;
            }
            input.PushPointer({it->second, pos, PointerPhase::Down});
            return;
        }
        if (it == _fingers.end()) return;  // motion or up of a finger we never saw go down
        if (type == SDL_FINGERMOTION) {
            input.PushPointer({it->second, pos, PointerPhase::Move});
        } else {
            input.PushPointer({it->second, pos, PointerPhase::Up});
            // Erased only after the push, which still reads the id through `it`; from here on the
            // id is free for the next finger.
            _fingers.erase(it);
        }
    }

    static void HandleWheel(InputSystem& input, const SDL_MouseWheelEvent& w) {
        if (w.which == SDL_TOUCH_MOUSEID) return;
        // Precise values keep the fractions touchpads and free-spinning wheels send. A flipped
        // wheel ("natural scrolling") is the player's own choice and stays flipped.
        Vec2 notches{w.preciseX, w.preciseY};
        // When both precise values are 0, the whole-notch counts are used instead.
        if (notches.x == 0 && notches.y == 0) notches = {float(w.x), float(w.y)};
#if SDL_VERSION_ATLEAST(2, 26, 0)
        const Vec2 at{float(w.mouseX), float(w.mouseY)};
#else
        // Before 2.26 the wheel event carries no position, so the current mouse state stands in
        // for it.
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        const Vec2 at{float(x), float(y)};
#endif
        input.PushWheel(at, notches);
    }

    // An event carries one axis only, so `_stick` keeps the other and each push sends the pair.
    // Axes other than the left stick's return without a push.
    void HandleAxis(InputSystem& input, const SDL_ControllerAxisEvent& a) {
        // SDL's range is -32768..32767, so full negative deflection would give slightly less than
        // -1 without the clamp.
        const float v = std::max(-1.f, static_cast<float>(a.value) / 32767.f);
        if (a.axis == SDL_CONTROLLER_AXIS_LEFTX)
            _stick.x = v;
        else if (a.axis == SDL_CONTROLLER_AXIS_LEFTY)
            _stick.y = -v;  // SDL's y grows downwards; the axes are y up
        else
            return;
        // The dead zone is a circle around the centre, tested on both axes together. At 0.2,
        // (0.15, 0.15) has length 0.21 and passes unchanged, while (0.1, 0.1) reads as 0. `_stick`
        // keeps the raw values, so slow movement out of the zone is not lost.
        const bool dead = std::hypot(_stick.x, _stick.y) < _options.stickDeadZone;
        input.PushStick(dead ? 0.f : _stick.x, dead ? 0.f : _stick.y);
    }

    SdlInputOptions _options;
    bool _ownsEvents = false;
    bool _ownsControllers = false;
    // Open controllers by instance id; the backend owns these handles and closes them on removal
    // or destruction.
    std::map<SDL_JoystickID, SDL_GameController*> _pads;
    std::map<SDL_FingerID, int> _fingers;  // SDL finger -> our pointer id
    Vec2 _stick{};
};

}  // namespace

std::unique_ptr<IInputBackend> CreateSdlInputBackend(SdlInputOptions options) {
    return std::make_unique<SdlInputBackend>(std::move(options));
}

}  // namespace sg::platform
