// One running game per data directory.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace sg::platform {

// Two games writing one save would each overwrite the other's records with their own picture of
// the progress (the kills of one would be lost), so a data directory belongs to one process at a
// time: the game takes an exclusive lock on "<data directory>/sporeguard.lock" before it opens
// any file there and keeps it until it exits. The lock is an flock(2), which the system drops
// when the process ends in any way (a crash or SIGKILL leaves no stale lock behind). The file
// holds the pid of its holder, for the message the second process gives.
class DataDirectoryLock {
public:
    static constexpr const char* FILE_NAME = "sporeguard.lock";

    // The lock, or nullptr with a one-line reason in `error` (another process holds it, or the
    // lock file cannot be made).
    [[nodiscard]] static std::unique_ptr<DataDirectoryLock> Acquire(
        const std::filesystem::path& dataDirectory, std::string& error);

    ~DataDirectoryLock();
    DataDirectoryLock(const DataDirectoryLock&) = delete;
    DataDirectoryLock& operator=(const DataDirectoryLock&) = delete;

private:
    explicit DataDirectoryLock(int fd) : _fd(fd) {}
    int _fd;
};

}  // namespace sg::platform
