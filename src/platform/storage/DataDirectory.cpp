// Resolution of the data directory from the command line and the XDG environment.
#include "platform/storage/DataDirectory.h"

#include <cstdlib>
#include <system_error>

namespace sg::platform {

// Chooses the data directory from an explicit value or environment variables and, on request,
// creates it. Create calls Resolve for the choice and alone touches the disk; both read variables
// through the function passed in, which defaults to this one.
std::optional<std::string> DataDirectory::ProcessEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

std::optional<std::filesystem::path> DataDirectory::Resolve(std::string_view explicitDir,
                                                            const Environment& environment) {
    namespace fs = std::filesystem;
    if (!explicitDir.empty()) {
        std::error_code ec;
        fs::path absolute = fs::absolute(fs::path(explicitDir), ec);
        // The error_code overload does not throw; if the path cannot be made absolute, it is used
        // as given.
        return (ec ? fs::path(explicitDir) : absolute).lexically_normal();
    }
    if (auto xdg = environment("XDG_DATA_HOME"); xdg && !xdg->empty()) {
        fs::path base(*xdg);
        // A relative value falls through to HOME.
        if (base.is_absolute()) return (base / APP_FOLDER).lexically_normal();
    }
    if (auto home = environment("HOME"); home && !home->empty()) {
        return (fs::path(*home) / ".local" / "share" / APP_FOLDER).lexically_normal();
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> DataDirectory::Create(std::string_view explicitDir,
                                                           std::string* error,
                                                           const Environment& environment) {
    namespace fs = std::filesystem;
    auto dir = Resolve(explicitDir, environment);
    if (!dir) {
        if (error) *error = "no data directory: pass --data-dir or set XDG_DATA_HOME or HOME";
        return std::nullopt;
    }
    std::error_code ec;
    fs::create_directories(*dir, ec);
    // A creation error short-circuits and stays in ec for the message. Otherwise is_directory sets
    // ec anew, so a clear ec here means the path exists as something other than a directory.
    if (ec || !fs::is_directory(*dir, ec)) {
        if (error) {
            *error = "cannot create the data directory " + dir->string() + ": " +
                     (ec ? ec.message() : std::string("a file of that name is in the way"));
        }
        return std::nullopt;
    }
    return dir;
}

}  // namespace sg::platform
