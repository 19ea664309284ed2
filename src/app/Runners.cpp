// Window and headless runners (filled in as the platform backends land).
#include "app/Runners.h"

#include <cstdio>

namespace sg::app {
int RunHeadless(const Options& options) { return 0; }
int RunWindowed(const Options& options) { return RunHeadless(options); }
}  // namespace sg::app
