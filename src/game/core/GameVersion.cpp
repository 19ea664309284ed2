// The game's version string, shown by the version label and --version.
#include "core/GameVersion.h"

namespace sg {
const char* GameVersion() {
    return SG_VERSION;
}
}  // namespace sg
