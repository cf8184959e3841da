// The save file (save_file.h): the progress globals and their 28 bytes on disk.
#include "app/save_file.h"

#include "app/save_place.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

// Where LoadProgress chose to keep the progress (save_place.h); SaveProgress writes there.
std::string g_SavePath = "data/data.dat";
constexpr size_t FIELD_COUNT = 7;
constexpr size_t SAVE_BYTES = FIELD_COUNT * 4;

int RealRename(const char* from, const char* to) {
    return std::rename(from, to);
}

SaveRenameFunction g_rename = RealRename;
std::string g_saveFailure;
// Set when the save path holds something other than a regular file: it is neither read nor replaced.
std::string g_refusedPath;

// The fields in file order: the points, then weapon and hull level pairs.
std::array<std::int32_t*, FIELD_COUNT> Fields() {
    return {&g_Money,        &g_WeaponLevel[0], &g_HullLevel[0], &g_WeaponLevel[1],
            &g_HullLevel[1], &g_WeaponLevel[2], &g_HullLevel[2]};
}

std::int32_t ClampField(size_t index, std::int32_t value) {
    if (index == 0) return std::clamp<std::int32_t>(value, 0, MONEY_MAX);
    return std::clamp<std::int32_t>(value, LEVEL_MIN, LEVEL_MAX);
}

void Encode(std::int32_t value, unsigned char* out) {
    auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) out[i] = static_cast<unsigned char>(bits >> (8 * i));
}

std::int32_t Decode(const unsigned char* in) {
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) bits |= static_cast<std::uint32_t>(in[i]) << (8 * i);
    return static_cast<std::int32_t>(bits);
}

std::string AbsolutePath(const char* path) {
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    return ec ? std::string(path) : absolute.string();
}

void ReportFailure(const char* path, const char* why) {
    g_saveFailure = "The progress could not be saved to " + AbsolutePath(path) + ": " + why;
    std::fprintf(stderr, "velkaro: %s\n", g_saveFailure.c_str());
}

void ReportFailure(const char* path, int error) {
    ReportFailure(path, std::strerror(error));
}

// Opened without blocking and checked before anything is read: opening a FIFO for reading would wait
// for a writer that never comes. -1 when there is no regular file to read.
int OpenRegularFile(const char* path) {
    int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat info {};
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) return fd;
    close(fd);
    g_refusedPath = path;
    std::fprintf(stderr,
                 "velkaro: %s is not a regular file; the progress starts from the defaults and is not saved "
                 "over it\n",
                 path);
    return -1;
}

// Every byte up to `count`, however the reads are split.
size_t ReadAll(int fd, unsigned char* bytes, size_t count) {
    size_t done = 0;
    while (done < count) {
        ssize_t got = read(fd, bytes + done, count - done);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        done += static_cast<size_t>(got);
    }
    return done;
}

// Without this the rename itself may not survive a power cut, even though the data would.
void SyncFolderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    std::string folder = slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

// Every byte on the disk, or false with errno saying why.
bool WriteDurably(const std::string& path, const unsigned char* bytes, size_t count) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    bool written =
        std::fwrite(bytes, 1, count, file) == count && std::fflush(file) == 0 && fsync(fileno(file)) == 0;
    int error = errno;
    if (std::fclose(file) != 0 && written) {
        written = false;
        error = errno;
    }
    errno = error;
    return written;
}

} // namespace

void LoadProgressFrom(const char* path) {
    int fd = OpenRegularFile(path);
    if (fd < 0) return;
    unsigned char bytes[SAVE_BYTES];
    size_t count = ReadAll(fd, bytes, SAVE_BYTES);
    close(fd);
    auto fields = Fields();
    for (size_t i = 0; i < FIELD_COUNT && (i + 1) * 4 <= count; ++i)
        *fields[i] = ClampField(i, Decode(bytes + i * 4));
}

bool SaveProgressTo(const char* path) {
    g_saveFailure.clear();
    if (g_refusedPath == path) {
        ReportFailure(path, "it is not a regular file, so it was left as it is");
        return false;
    }
    unsigned char bytes[SAVE_BYTES];
    auto fields = Fields();
    for (size_t i = 0; i < FIELD_COUNT; ++i) Encode(*fields[i], bytes + i * 4);

    std::string temporary = std::string(path) + ".tmp";
    if (!WriteDurably(temporary, bytes, SAVE_BYTES)) {
        int error = errno;
        std::remove(temporary.c_str());
        ReportFailure(path, error);
        return false;
    }
    if (g_rename(temporary.c_str(), path) != 0) {
        int error = errno;
        std::remove(temporary.c_str());
        ReportFailure(path, error);
        return false;
    }
    SyncFolderOf(path);
    return true;
}

void LoadProgress() {
    SavePlace place = ChooseSavePlace();
    g_SavePath = place.save;
    LoadProgressFrom(place.load.c_str());
}

bool SaveProgress() {
    return SaveProgressTo(g_SavePath.c_str());
}

const std::string& SaveFailureText() {
    return g_saveFailure;
}

void SetSaveRenameFunction(SaveRenameFunction rename) {
    g_rename = rename ? rename : RealRename;
}
