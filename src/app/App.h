// The program's front door: command line parsing and the choice of runner.
#pragma once

namespace sg::app {
int Main(int argc, char** argv);
}
