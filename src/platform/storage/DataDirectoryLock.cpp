// The exclusive lock on the data directory.
#include "platform/storage/DataDirectoryLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace sg::platform {

// The directory must already exist, since open creates only the file itself. On success the
// returned object owns the descriptor, and `error` is left untouched.
std::unique_ptr<DataDirectoryLock> DataDirectoryLock::Acquire(
    const std::filesystem::path& dataDirectory, std::string& error) {
    const std::filesystem::path path = dataDirectory / FILE_NAME;
    // There is no O_TRUNC here because the file may hold another process's pid, which the refusal
    // below still has to read. O_CLOEXEC keeps a program started by exec from inheriting the
    // descriptor and with it the lock.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        error = "cannot make the lock file " + path.string() + " (" + std::strerror(errno) + ")";
        return nullptr;
    }
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        // Saved at once, because later calls may overwrite errno.
        const int err = errno;
        if (err == EWOULDBLOCK) {
            char pid[32] = {};
            const ssize_t got = ::pread(fd, pid, sizeof pid - 1, 0);
            std::string holder(pid, got > 0 ? static_cast<std::size_t>(got) : 0);
            // "4242\n" becomes "4242"; an empty or unreadable file leaves out the process part of
            // the message.
            while (!holder.empty() && (holder.back() == '\n' || holder.back() == ' '))
                holder.pop_back();
            error = "the data directory " + dataDirectory.string() +
                    " is in use by another sporeguard" +
                    (holder.empty() ? std::string() : " (process " + holder + ")") +
                    "; close that one first, or give this one its own --data-dir";
        } else {
            error = "cannot lock " + path.string() + " (" + std::strerror(err) + ")";
        }
        ::close(fd);
        return nullptr;
    }
    // Written only once the lock is held. Without the truncation, "99\n" over "12345\n" would
    // leave "99\n45\n".
    const std::string pid = std::to_string(::getpid()) + "\n";
    // The pid is only for the message above; a lock file that cannot hold it still locks.
    if (::ftruncate(fd, 0) == 0) (void)!::pwrite(fd, pid.data(), pid.size(), 0);
    return std::unique_ptr<DataDirectoryLock>(new DataDirectoryLock(fd));
}

// Closing the descriptor releases the lock; the file stays, so its presence alone does not mean
// the directory is in use.
DataDirectoryLock::~DataDirectoryLock() {
    ::close(_fd);
}

}  // namespace sg::platform
