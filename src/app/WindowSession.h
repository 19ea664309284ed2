// One game in a window: steps the world with the real frame time and answers the window's own
// keys and events (F11 fullscreen, focus, quit). Kept apart from SDL so it runs in tests with a
// scripted input backend and a stand-in window.
#pragma once

#include "platform/input/Input.h"
#include "platform/render/IWindow.h"

namespace sg::app {

class Platform;

/// The longest frame a window session steps; a longer stall plays as slow motion instead of
/// making the game jump.
inline constexpr float kMaxFrameTime = 1.f / 15.f;

class WindowSession {
public:
    /// Polls `input` every frame and forwards its focus changes as the application pause. The
    /// three must outlive the session.
    WindowSession(Platform& game, platform::IWindow& window, platform::IInputBackend& input);
    ~WindowSession();
    WindowSession(const WindowSession&) = delete;
    WindowSession& operator=(const WindowSession&) = delete;

    /// Runs one frame of `realSeconds` (clamped to [0, kMaxFrameTime]); false once the player
    /// asked to quit (window closed).
    bool Frame(float realSeconds);

private:
    void OnFocusChanged(bool focused);

    Platform& _game;
    platform::IWindow& _window;
    platform::IInputBackend& _input;
};

}  // namespace sg::app
