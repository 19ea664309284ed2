// The program: parses the command line and hands over to the window or headless runner.
#include "app/App.h"

#include "app/Options.h"
#include "app/Runners.h"

namespace sg::app {

int Main(int argc, char** argv) {
    Options options;
    if (auto code = ParseOptions(argc, argv, options)) return *code;
    if (options.headless) return RunHeadless(options);
    return RunWindowed(options);
}

}  // namespace sg::app
