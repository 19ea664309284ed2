// Finds and creates the directory where saves and settings live.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace sg::platform {

// The data directory is, in order of preference:
//   1. the explicit value given on the command line (--data-dir), made absolute;
//   2. $XDG_DATA_HOME/sporeguard, when XDG_DATA_HOME is set to an absolute path (the XDG rules
//      say a relative or empty value is to be ignored);
//   3. $HOME/.local/share/sporeguard, when HOME is set to a non-empty value.
// With none of these there is no sensible place, and the caller is told so instead of the game
// scattering files into the current directory.
class DataDirectory {
public:
    // Answers an environment variable, or nullopt when it is not set. Injected by tests.
    using Environment = std::function<std::optional<std::string>(const char* name)>;

    static constexpr std::string_view APP_FOLDER = "sporeguard";

    // Picks the directory without touching the disk. An empty explicitDir means "not given".
    [[nodiscard]] static std::optional<std::filesystem::path> Resolve(
        std::string_view explicitDir, const Environment& environment = ProcessEnvironment);

    // Resolves and creates the directory (with its parents). On failure answers nullopt and, when
    // error is given, a one-line reason naming the path.
    [[nodiscard]] static std::optional<std::filesystem::path> Create(
        std::string_view explicitDir, std::string* error = nullptr,
        const Environment& environment = ProcessEnvironment);

    // Reads the real process environment.
    [[nodiscard]] static std::optional<std::string> ProcessEnvironment(const char* name);
};

}  // namespace sg::platform
