// The two ways to run the game: in a window, or headless in fixed steps.
#pragma once

#include "app/Options.h"

namespace sg::app {
int RunHeadless(const Options& options);
/// Falls back to the headless demo, with one line saying so, when there is no display.
int RunWindowed(const Options& options);
}  // namespace sg::app
