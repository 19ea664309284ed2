// The one way the game reads a whole file: regular files only, never more than the limit of the
// file's kind, so a file swapped for /dev/zero or a multi-gigabyte blob is a clear refusal and
// not an out-of-memory crash.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace sg::platform {

// What a file is for; each kind has its own size limit (FileSizeLimit). The limits are generous
// multiples of the largest shipped file of the kind and are listed in the README.
enum class FileKind {
    Content,      // content JSON: heroes, mobs, locations, items, effects, abilities, trees,
                  // paths, animations, achievements, daily rewards, ads (1 MiB)
    Translation,  // one language's texts (2 MiB)
    Picture,      // an SVG sprite (4 MiB)
    SoundRecipe,  // a sound recipe (1 MiB)
    Settings,     // files the game writes into the data directory: input.json, the local games
                  // service's scores (1 MiB)
};

[[nodiscard]] std::uint64_t FileSizeLimit(FileKind kind);
// "content file", "translation", "picture", "sound recipe", "settings file".
[[nodiscard]] std::string_view FileKindName(FileKind kind);

enum class FileReadOutcome {
    Read,        // the whole file is in `text`
    Missing,     // nothing of that name (or a folder on the way is missing)
    NotAFile,    // a folder, a device, a pipe or a socket
    TooLarge,    // more bytes than the kind's limit
    Unreadable,  // open or read failed (permissions, I/O error)
};

struct FileRead {
    FileReadOutcome outcome = FileReadOutcome::Missing;
    std::string text;     // the file's bytes when outcome is Read
    std::string problem;  // one readable reason otherwise, without the path: "missing",
                          // "larger than 1 MiB, the limit for a content file", ...

    [[nodiscard]] bool Ok() const { return outcome == FileReadOutcome::Read; }
};

// Reads the whole file at `path` (symbolic links are followed). Never throws for a bad file, and
// never holds more than the limit plus one read block in memory.
[[nodiscard]] FileRead ReadWholeFile(const std::filesystem::path& path, FileKind kind);

// The same with an explicit limit in bytes (tests, or a caller with a tighter bound).
[[nodiscard]] FileRead ReadWholeFile(const std::filesystem::path& path, FileKind kind,
                                     std::uint64_t limitBytes);

}  // namespace sg::platform
