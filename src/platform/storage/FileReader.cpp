// Size-limited reading of whole files for every loader of the game.
#include "platform/storage/FileReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <fmt/format.h>

namespace sg::platform {
namespace {

constexpr std::uint64_t KiB = 1024;
constexpr std::uint64_t MiB = 1024 * KiB;

std::string Bytes(std::uint64_t n) {
    if (n >= MiB && n % MiB == 0) return fmt::format("{} MiB", n / MiB);
    if (n >= KiB && n % KiB == 0) return fmt::format("{} KiB", n / KiB);
    return fmt::format("{} bytes", n);
}

FileRead Refuse(FileReadOutcome outcome, std::string problem) {
    FileRead r;
    r.outcome = outcome;
    r.problem = std::move(problem);
    return r;
}

FileRead TooLarge(FileKind kind, std::uint64_t limit) {
    return Refuse(FileReadOutcome::TooLarge, fmt::format("larger than {}, the limit for a {}",
                                                         Bytes(limit), FileKindName(kind)));
}

// Closes the descriptor whatever way the read ends.
struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

std::uint64_t FileSizeLimit(FileKind kind) {
    switch (kind) {
        case FileKind::Content:
            return 1 * MiB;
        case FileKind::Translation:
            return 2 * MiB;
        case FileKind::Picture:
            return 4 * MiB;
        case FileKind::SoundRecipe:
        case FileKind::Settings:
            return 1 * MiB;
    }
    return 1 * MiB;
}

std::string_view FileKindName(FileKind kind) {
    switch (kind) {
        case FileKind::Content:
            return "content file";
        case FileKind::Translation:
            return "translation";
        case FileKind::Picture:
            return "picture";
        case FileKind::SoundRecipe:
            return "sound recipe";
        case FileKind::Settings:
            return "settings file";
    }
    return "file";
}

FileRead ReadWholeFile(const std::filesystem::path& path, FileKind kind) {
    return ReadWholeFile(path, kind, FileSizeLimit(kind));
}

FileRead ReadWholeFile(const std::filesystem::path& path, FileKind kind, std::uint64_t limitBytes) {
    Descriptor file;
    // Non-blocking so that a named pipe in a file's place cannot hang the start-up; a regular
    // file ignores the flag.
    file.fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (file.fd < 0) {
        const int err = errno;
        if (err == ENOENT || err == ENOTDIR) return Refuse(FileReadOutcome::Missing, "missing");
        if (err == ENXIO) return Refuse(FileReadOutcome::NotAFile, "not a regular file");
        return Refuse(FileReadOutcome::Unreadable,
                      fmt::format("cannot be read ({})", std::strerror(err)));
    }
    struct stat info {};
    if (::fstat(file.fd, &info) != 0)
        return Refuse(FileReadOutcome::Unreadable,
                      fmt::format("cannot be read ({})", std::strerror(errno)));
    if (!S_ISREG(info.st_mode)) return Refuse(FileReadOutcome::NotAFile, "not a regular file");
    if (info.st_size > 0 && static_cast<std::uint64_t>(info.st_size) > limitBytes)
        return TooLarge(kind, limitBytes);

    FileRead result;
    result.outcome = FileReadOutcome::Read;
    if (info.st_size > 0) result.text.reserve(static_cast<std::size_t>(info.st_size));
    // The size from fstat is only a hint: the file may grow while it is read (or be a procfs-like
    // file that reports 0), so the limit is enforced on the bytes actually read.
    char block[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(file.fd, block, sizeof block);
        if (got < 0) {
            if (errno == EINTR) continue;
            return Refuse(FileReadOutcome::Unreadable,
                          fmt::format("cannot be read ({})", std::strerror(errno)));
        }
        if (got == 0) break;
        if (result.text.size() + static_cast<std::uint64_t>(got) > limitBytes)
            return TooLarge(kind, limitBytes);
        result.text.append(block, static_cast<std::size_t>(got));
    }
    return result;
}

}  // namespace sg::platform
