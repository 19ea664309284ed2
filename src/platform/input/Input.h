// Input state of one frame: keys, pointers (mouse and touch), gamepad buttons and two axes.
// A backend (SDL events, or a script in tests) feeds it; game code and the UI read it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Notification.h"
#include "platform/engine/World.h"

namespace sg::platform {

/// Keys by name, independent of the backend. Letters and digits map to themselves.
// clang-format off
enum class Key : uint16_t {
    Unknown = 0,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
    Space, Enter, Escape, Backspace, Tab, Left, Right, Up, Down, F1, F2, F3, F4, F5, F6, F7, F8,
    F9, F10, F11, F12, LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
    Count
};
// clang-format on
std::string_view KeyName(Key key);
/// Parses a key name as written by KeyName ("Q", "Keypad7", "Space"); Unknown if not a key.
Key KeyFromName(std::string_view name);

// clang-format off
enum class GamepadButton : uint8_t {
    A, B, X, Y, LeftShoulder, RightShoulder, Back, Start, DPadUp, DPadDown, DPadLeft, DPadRight,
    Count
};
// clang-format on

enum class PointerPhase { Down, Move, Up };

/// A pointer event in screen pixels (y down). Mouse is pointer id 0; touches use their finger id.
struct PointerEvent {
    int id = 0;
    Vec2 position{};
    PointerPhase phase = PointerPhase::Down;
};

class IInputBackend;

/// Per-frame input. Events that arrive between frames are applied at the start of the next
/// frame (the Input phase), so "pressed this frame" is stable for the whole frame.
///
/// Rules of the state machine:
/// - pressed/released flags last exactly one frame; a key that goes down and up between two
///   frames reads as pressed and released in the same frame (a quick tap is never lost);
/// - a repeated down of a held key is not a new press;
/// - PressKey/Tap queue the release for the frame after the press;
/// - "Horizontal"/"Vertical": keys win over the gamepad's d-pad, which wins over its left stick;
///   opposite keys (or d-pad directions) cancel to 0; y is up;
/// - wheel movement adds up over the frame and reads as 0 in the next one;
/// - QuitRequested stays true once requested.
class InputSystem : public WorldSystem {
public:
    // --- queries ----------------------------------------------------------------------------
    bool IsKeyHeld(Key k) const { return _held[Index(k)]; }
    bool WasKeyPressed(Key k) const { return _pressed[Index(k)]; }
    bool WasKeyReleased(Key k) const { return _released[Index(k)]; }
    bool IsButtonHeld(GamepadButton b) const { return _padHeld[static_cast<size_t>(b)]; }
    bool WasButtonPressed(GamepadButton b) const { return _padPressed[static_cast<size_t>(b)]; }
    /// Pointer events of this frame, in arrival order.
    const std::vector<PointerEvent>& PointerEvents() const { return _pointerEvents; }
    /// Last known position of the mouse / primary pointer, screen pixels.
    Vec2 PointerPosition() const { return _pointerPosition; }
    bool IsPointerHeld() const { return _pointerHeld; }
    /// Mouse wheel movement of this frame in notches, summed over its wheel events: y > 0 away
    /// from the user (scroll up), x > 0 to the right. Precise wheels and touchpads give
    /// fractions of a notch.
    Vec2 WheelDelta() const { return _wheel; }
    /// Where the mouse was at this frame's last wheel event, screen pixels (y down).
    Vec2 WheelPosition() const { return _wheelPosition; }
    /// "Horizontal" and "Vertical" in [-1, 1]: arrow keys, WASD, gamepad stick.
    float GetAxis(std::string_view name) const;
    /// The gamepad's left stick alone, each axis in [-1, 1], y up.
    Vec2 StickPosition() const { return _stick; }
    /// Text typed this frame (UTF-8), for text fields.
    const std::string& TextInput() const { return _text; }
    bool QuitRequested() const { return _quit; }

    // --- feeding (backends and scripted tests) -------------------------------------------------
    void PushKey(Key k, bool down);
    void PushButton(GamepadButton b, bool down);
    void PushPointer(PointerEvent e);
    void PushText(std::string_view utf8);
    void PushStick(float x, float y);
    /// A wheel movement of `notches` with the mouse at `position` (screen pixels).
    void PushWheel(Vec2 position, Vec2 notches);
    void RequestQuit() { _queuedQuit = true; }
    /// Queues a release of every held key, button and pointer and centres the stick (used when
    /// the window loses focus, so nothing stays stuck down).
    void ReleaseAll();
    /// Polls `backend` at the start of every Input phase (nullptr: the app polls by itself).
    /// The backend must outlive this system or be reset first.
    void SetBackend(IInputBackend* backend) { _backend = backend; }

    /// Convenience for tests: a tap is a Down followed by an Up at the same place.
    void Tap(Vec2 screen, int id = 0);
    void PressKey(Key k);  // down this frame, up the next

    void OnPhase(World& world, FramePhase phase) override;

private:
    static size_t Index(Key k) { return static_cast<size_t>(k); }
    struct Queued {
        enum class Kind { Key, Button, Pointer, Text, Stick, Wheel } kind;
        Key key{};
        GamepadButton button{};
        bool down = false;
        PointerEvent pointer{};
        std::string text;
        Vec2 stick{};            // also the wheel's notches
        bool nextFrame = false;  // an auto-release: applied one frame after it is taken in
    };
    std::vector<Queued> _queue;
    std::vector<Queued> _deferred;  // auto-releases of PressKey/Tap, applied next frame
    std::array<bool, static_cast<size_t>(Key::Count)> _held{}, _pressed{}, _released{};
    std::array<bool, static_cast<size_t>(GamepadButton::Count)> _padHeld{}, _padPressed{};
    std::vector<PointerEvent> _pointerEvents;
    Vec2 _pointerPosition{};
    bool _pointerHeld = false;
    Vec2 _stick{};
    Vec2 _wheel{}, _wheelPosition{};
    std::string _text;
    bool _quit = false, _queuedQuit = false;
    std::vector<int> _heldPointers;  // ids currently down
    IInputBackend* _backend = nullptr;
};

/// A source of input events, polled once per frame before the Input phase.
class IInputBackend {
public:
    virtual ~IInputBackend() = default;
    /// Moves pending device events into the input system.
    virtual void Poll(InputSystem& input) = 0;

    /// Raised with the new state when the window gains (true) or loses (false) the focus, or
    /// the app goes to the background. The app pauses or mutes on it.
    Notification<bool> FocusChanged;
    bool HasFocus() const { return _hasFocus; }
    /// The user asked to close the window (also forwarded to InputSystem::RequestQuit).
    bool QuitRequested() const { return _quitRequested; }

protected:
    void SetFocus(bool focus) {
        if (focus == _hasFocus) return;
        _hasFocus = focus;
        FocusChanged.Raise(focus);
    }
    void SetQuitRequested() { _quitRequested = true; }

private:
    bool _hasFocus = true;
    bool _quitRequested = false;
};

}  // namespace sg::platform
