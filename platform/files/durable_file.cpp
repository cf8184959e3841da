// Reading and replacing the player's small files (durable_file.h).
#include "platform/files/durable_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

ReplaceStepHook g_hook = nullptr;

// False (errno EIO) when the test hook fails the step.
bool StepAllowed(ReplaceStep step) {
    if (!g_hook || g_hook(step)) return true;
    errno = EIO;
    return false;
}

std::string ReasonOf(int error) {
    return std::strerror(error);
}

std::string FolderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return path.substr(0, slash == 0 ? 1 : slash);
}

// Every byte, however the writes are split.
bool WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t put = write(fd, bytes.data() + done, bytes.size() - done);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        done += static_cast<size_t>(put);
    }
    return true;
}

// Without this the rename itself may not survive a power cut, even though the data would.
bool FlushFolder(const std::string& folder) {
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool flushed = fsync(fd) == 0;
    close(fd);
    return flushed;
}

// The temporary made, written, flushed and closed; false with errno set, the temporary removed.
bool WriteTemporary(std::vector<char>& name, const std::string& bytes) {
    // mkostemp opens with O_EXCL and mode 0600: the file is the player's alone, and is new.
    int fd = mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = StepAllowed(ReplaceStep::MADE_TEMPORARY) && WriteAll(fd, bytes) &&
              StepAllowed(ReplaceStep::WROTE) && fsync(fd) == 0 && StepAllowed(ReplaceStep::FLUSHED);
    int error = errno;
    if (close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && !StepAllowed(ReplaceStep::CLOSED)) {
        ok = false;
        error = errno;
    }
    if (!ok) unlink(name.data());
    errno = error;
    return ok;
}

} // namespace

ReadResult ReadSmallFile(const std::string& path, size_t maxBytes) {
    ReadResult result;
    int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return result; // nothing there, or no folder to hold it
        result.outcome = ReadOutcome::UNREADABLE;
        result.why = errno == ELOOP ? "it is a symbolic link, which is not followed" : ReasonOf(errno);
        return result;
    }
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        result.outcome = ReadOutcome::UNREADABLE;
        result.why = "it is not a regular file";
        return result;
    }
    result.bytes.resize(maxBytes);
    size_t done = 0;
    while (done < maxBytes) {
        ssize_t got = read(fd, result.bytes.data() + done, maxBytes - done);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            result.outcome = ReadOutcome::UNREADABLE;
            result.why = ReasonOf(errno);
            close(fd);
            return result;
        }
        if (got == 0) break;
        done += static_cast<size_t>(got);
    }
    close(fd);
    result.bytes.resize(done);
    result.outcome = ReadOutcome::READ;
    return result;
}

bool ReplaceFileDurably(const std::string& path, const std::string& bytes, std::string* why) {
    std::string pattern = path + ".tmp-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!WriteTemporary(name, bytes)) {
        *why = ReasonOf(errno);
        return false;
    }
    if (rename(name.data(), path.c_str()) != 0) {
        int error = errno;
        unlink(name.data());
        *why = ReasonOf(error);
        return false;
    }
    // The new file is in place: from here on the hook only watches, and a folder that cannot be flushed
    // only weakens the guarantee at a power cut.
    StepAllowed(ReplaceStep::RENAMED);
    FlushFolder(FolderOf(path));
    StepAllowed(ReplaceStep::FOLDER_FLUSHED);
    return true;
}

void SetReplaceStepHook(ReplaceStepHook hook) {
    g_hook = hook;
}
