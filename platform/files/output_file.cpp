// Opening and writing the outputs of a test run (output_file.h).
#include "platform/files/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

bool KindAllows(mode_t mode, OutputKind kind) {
    return S_ISREG(mode) || (kind == OutputKind::FILE_OR_PIPE && S_ISFIFO(mode));
}

const char* RefusedKind(OutputKind kind) {
    return kind == OutputKind::FILE_ONLY ? "not a regular file" : "neither a regular file nor a pipe";
}

} // namespace

// An empty result means the path may be opened. A missing path gives one too, since OpenOutput
// creates the file. stat follows symbolic links, so a link is judged by its target.
std::string OutputRefusal(const std::string& path, OutputKind kind) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) return errno == ENOENT ? "" : std::strerror(errno);
    return KindAllows(info.st_mode, kind) ? "" : RefusedKind(kind);
}

// Returns a blocking descriptor that the caller must close, with `why` empty, or -1 with `why`
// set.
int OpenOutput(const std::string& path, OutputKind kind, std::string* why) {
    *why = OutputRefusal(path, kind);
    if (!why->empty()) return -1;
    // No O_TRUNC: the file is emptied only once the open descriptor shows what it is.
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd < 0) {
        *why = errno == ENXIO ? "a FIFO that nothing reads" : std::strerror(errno);
        return -1;
    }
    struct stat info {};
    // The path may name something else by now than when OutputRefusal looked, so the kind is
    // checked again on the descriptor itself, before anything is emptied.
    if (fstat(fd, &info) != 0 || !KindAllows(info.st_mode, kind)) {
        *why = RefusedKind(kind);
    } else if (S_ISREG(info.st_mode) && ftruncate(fd, 0) != 0) {
        *why = std::strerror(errno);
    } else if (fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        // A reader that falls behind is waited for, as a file's disk is.
        *why = std::strerror(errno);
    } else {
        return fd;
    }
    close(fd);
    return -1;
}

// write may take only part: of 10 bytes with 4 taken, the next round offers the remaining 6. On
// false, errno holds the reason and earlier bytes stay written.
bool WriteAllTo(int fd, const char* bytes, std::size_t count) {
    while (count > 0) {
        ssize_t n = write(fd, bytes, count);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        bytes += n;
        count -= static_cast<std::size_t>(n);
    }
    return true;
}

bool WriteOutputFile(const std::string& path, const std::string& bytes, std::string* why) {
    int fd = OpenOutput(path, OutputKind::FILE_ONLY, why);
    if (fd < 0) return false;
    const bool written = WriteAllTo(fd, bytes.data(), bytes.size());
    if (!written) *why = std::strerror(errno);
    // close can report a write error that was held back; after a failed write, the first reason is
    // kept.
    if (close(fd) != 0 && written) {
        *why = std::strerror(errno);
        return false;
    }
    return written;
}
