// Reading a regular file whole or in parts, within a limit (regular_file.h).
#include "platform/files/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

// Only whole megabytes are shortened: 16777216 gives "16 MB", while 1500000 stays "1500000 bytes",
// so the limit in a message is never rounded.
std::string SizeText(std::size_t bytes) {
    if (bytes >= (std::size_t{1} << 20) && bytes % (std::size_t{1} << 20) == 0)
        return std::to_string(bytes >> 20) + " MB";
    return std::to_string(bytes) + " bytes";
}

} // namespace

RegularFile::~RegularFile() {
    if (fd_ >= 0) close(fd_);
}

bool RegularFile::Open(const std::string& path, std::size_t limit, std::string* error) {
    // An object may be opened again. The descriptor it held is closed first, because the next
    // assignment overwrites its number.
    if (fd_ >= 0) close(fd_);
    limit_ = limit;
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer that never comes.
    fd_ = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd_ < 0) {
        *error = std::string("cannot open: ") + std::strerror(errno);
        return false;
    }
    struct stat info {};
    if (fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
        *error = "not a regular file";
    } else if (info.st_size < 0 || static_cast<std::uint64_t>(info.st_size) > limit) {
        *error = "larger than " + SizeText(limit) + ", more than any file of its kind";
    } else {
        size_ = info.st_size;
        modifiedNs_ = std::int64_t(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
        return true;
    }
    // A refused file goes back to -1, the value the destructor, ReadAll and ReadAt take as not
    // open. With the old number left in place it would be closed a second time.
    close(fd_);
    fd_ = -1;
    return false;
}

bool RegularFile::ReadAll(std::string* bytes, std::string* error) {
    bytes->clear();
    if (fd_ < 0) {
        *error = "not open";
        return false;
    }
    // Sized as the file was opened; one byte past the limit is room enough to see it grow too far.
    bytes->resize(static_cast<std::size_t>(size_) + 1);
    std::size_t got = 0;
    for (;;) {
        // A file that kept its size leaves the extra byte free, so this stays false and the next
        // read returns 0. For a file of 60 bytes under a limit of 100 that grows, the buffer goes
        // from 61 to 101 bytes; once all 101 are filled, the file is refused.
        if (got == bytes->size()) {
            if (bytes->size() > limit_) {
                *error = "grew past " + SizeText(limit_) + " while it was read";
                bytes->clear();
                return false;
            }
            bytes->resize(std::min(limit_ + 1, bytes->size() * 2));
        }
        ssize_t n = read(fd_, bytes->data() + got, bytes->size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            *error = std::string("cannot read: ") + std::strerror(errno);
            bytes->clear();
            return false;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    bytes->resize(got);
    return true;
}

// pread takes its own offset and leaves the descriptor's position alone, so calls may come in any
// order without disturbing ReadAll. Short reads are continued until `count` bytes or the file's
// end.
std::int64_t RegularFile::ReadAt(std::int64_t offset, void* out, std::size_t count) const {
    if (fd_ < 0 || offset < 0) return -1;
    std::size_t got = 0;
    while (got < count) {
        ssize_t n = pread(fd_, static_cast<char*>(out) + got, count - got, off_t(offset) + off_t(got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return -1;
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    return std::int64_t(got);
}

std::string RegularFile::NameOfOpenFile() const {
    // The name holds only while this object keeps the file open; afterwards the same number may
    // stand for another file.
    return "/proc/self/fd/" + std::to_string(fd_);
}

bool ReadRegularFile(const std::string& path, std::size_t limit, std::string* bytes, std::string* error) {
    RegularFile file;
    return file.Open(path, limit, error) && file.ReadAll(bytes, error);
}
