// The program: parses the command line and hands over to the window or headless runner.
#include "app/App.h"

#include <cstdio>
#include <exception>

#include "app/Options.h"
#include "app/Runners.h"

namespace sg::app {

int Main(int argc, char** argv) {
    Options options;
    if (auto code = ParseOptions(argc, argv, options)) return *code;
    // Whatever slips through the game's own checks ends the run with a line, not a core dump.
    try {
        if (options.headless) return RunHeadless(options);
        return RunWindowed(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sporeguard: stopped by an unexpected error: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "sporeguard: stopped by an unexpected error\n");
    }
    return 1;
}

}  // namespace sg::app
