// The game's version string, shown by the version label and --version.
#pragma once

namespace sg {
const char* GameVersion();
}  // namespace sg
