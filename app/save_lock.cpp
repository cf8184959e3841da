// Taking the save's lock (save_lock.h).
#include "app/save_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// Kept open for the life of the process: the lock goes with it.
int g_lockFd = -1;

SaveLock Unusable(const std::string& lockPath, const char* why) {
    std::fprintf(
        stderr,
        "velkaro: the lock beside the save, %s, cannot be used: %s; it is left as it is, and this copy "
        "plays without it\n",
        lockPath.c_str(), why);
    return SaveLock::UNUSABLE;
}

} // namespace

SaveLock LockSave(const std::string& lockPath) {
    // A second open of the same file would conflict with this process's own flock and come back as
    // TAKEN, so a repeated call answers from the descriptor already held.
    if (g_lockFd >= 0) return SaveLock::HELD;
    int fd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) return Unusable(lockPath, errno == ELOOP ? "it is a symbolic link" : std::strerror(errno));
    struct stat info {};
    // Checks the opened descriptor, not the path, so the file examined is the very one that gets
    // locked.
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return Unusable(lockPath, "it is not a regular file");
    }
    while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        // Kept because close may change errno before it is compared and reported.
        int error = errno;
        close(fd);
        if (error == EWOULDBLOCK) return SaveLock::TAKEN;
        return Unusable(lockPath, std::strerror(error));
    }
    // From here the descriptor must stay open: closing it would drop the lock.
    g_lockFd = fd;
    return SaveLock::HELD;
}
