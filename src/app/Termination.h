// A termination request from outside (SIGTERM from a session manager or `kill`, SIGINT from
// Ctrl+C) for the loops that SDL's event queue does not see: the headless demo stops at the end
// of the frame it is in and exits the way it does after its last frame, so the game shuts down
// in order and everything it wrote is flushed. A window gets the same requests as SDL_QUIT.
#pragma once

namespace sg::app {

/// Installs the handlers (once; later calls do nothing).
void CatchTerminationRequests();

/// True once SIGTERM or SIGINT has arrived since CatchTerminationRequests.
bool TerminationRequested();

}  // namespace sg::app
