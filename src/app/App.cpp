// Command line handling for sporeguard.
#include "app/App.h"

#include <cstdio>

namespace sg::app {
int Main(int argc, char** argv) {
    std::printf("sporeguard %s\n", SG_VERSION);
    return 0;
}
}  // namespace sg::app
