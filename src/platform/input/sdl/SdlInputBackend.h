// Factory of the SDL2 input backend. The header carries no SDL types so the game and the app's
// portable code can hold the backend as a plain IInputBackend.
#pragma once

#include <functional>
#include <memory>

#include "platform/input/Input.h"

namespace sg::platform {

struct SdlInputOptions {
    /// Size in pixels that touch coordinates (normalised 0..1 by SDL) are scaled to. When empty
    /// the size of the touched window is used, else of the window that has the focus.
    std::function<Vec2()> screenSize;
    /// Sees every SDL event the backend takes from the queue, as `const SDL_Event*`, before it
    /// is mapped: the window code uses it for resizes and the like.
    std::function<void(const void* sdlEvent)> rawEvent;
    /// Stick values below this magnitude read as 0.
    float stickDeadZone = 0.2f;
};

/// Drains the SDL event queue on each Poll and turns it into InputSystem calls:
/// - keyboard scancodes to Key (key repeats ignored; text input to PushText);
/// - mouse buttons and motion as pointer 0 (mouse events SDL synthesises from touches are
///   dropped, so a touch is never seen twice);
/// - the mouse wheel as PushWheel, in (precise) notches, with the mouse position;
/// - touch fingers as pointers 1, 2, ... (the lowest free id at finger down);
/// - game controllers through SDL_GameController, opened and closed as they are plugged in and
///   out; face, shoulder, back/start and d-pad buttons, and the left stick (y up);
/// - focus lost / gained (window or app background on Android): FocusChanged, and every held
///   input is released on a loss;
/// - SDL_QUIT: QuitRequested and InputSystem::RequestQuit.
/// Initialises the SDL events and game-controller subsystems it needs and quits them again.
std::unique_ptr<IInputBackend> CreateSdlInputBackend(SdlInputOptions options = {});

}  // namespace sg::platform
