// The window runner's frame.
#include "app/WindowSession.h"

#include <algorithm>
#include <cmath>

#include "app/Platform.h"

namespace sg::app {

WindowSession::WindowSession(Platform& game, platform::IWindow& window,
                             platform::IInputBackend& input)
    : _game(game), _window(window), _input(input) {
    _game.Input().SetBackend(&_input);
    _input.FocusChanged.Add(this, &WindowSession::OnFocusChanged);
}

WindowSession::~WindowSession() {
    // Undoes the constructor's two links, so neither the backend nor the game keeps a pointer to a
    // destroyed session or backend.
    _input.FocusChanged.Remove(this, &WindowSession::OnFocusChanged);
    _game.Input().SetBackend(nullptr);
}

void WindowSession::OnFocusChanged(bool focused) {
    _game.SetApplicationPaused(!focused);
}

bool WindowSession::Frame(float realSeconds) {
    // The negated comparison also catches NaN, which std::min below would let through to the
    // world.
    if (!(realSeconds > 0) || !std::isfinite(realSeconds)) realSeconds = 0;
    _game.GetWorld().Step(std::min(realSeconds, kMaxFrameTime));
    auto& input = _game.Input();
    // Keys and the quit request are read after the step, so they reflect the input of this frame.
    if (input.WasKeyPressed(platform::Key::F11)) _window.ToggleFullscreen();
    return !input.QuitRequested();
}

}  // namespace sg::app
