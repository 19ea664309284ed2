// Entry point of the sporeguard program.
#include "app/App.h"

int main(int argc, char** argv) {
    return sg::app::Main(argc, argv);
}
