// Reading one of the game's outside files whole. Only a regular file is read: a FIFO in a file's place
// would stop the game before its first frame and a device such as /dev/zero never ends. The check is
// made on the very descriptor that is read, opened without waiting for a writer, so nothing put in the
// file's place between the two is read; and no more than a limit fit for the file's kind is read, so a
// file larger than any of its kind, or one that grows while it is read, is refused instead of filling
// memory. The reasons given name no path: each reader says which file it was.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class RegularFile {
public:
    RegularFile() = default;
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;
    ~RegularFile();

    // Opens `path` when it is a regular file of at most `limit` bytes; false with the reason otherwise.
    bool Open(const std::string& path, std::size_t limit, std::string* error);
    // The size and modification time (ns) the open file had, for readers that keep what they read.
    std::int64_t Size() const { return size_; }
    std::int64_t ModifiedNs() const { return modifiedNs_; }
    // Everything from the start of the open file to its end, or false when it grew past the limit or a
    // read failed.
    bool ReadAll(std::string* bytes, std::string* error);
    // Up to `count` bytes from `offset` on, fewer at the file's end: the bytes read, or -1 when a read
    // failed.
    std::int64_t ReadAt(std::int64_t offset, void* out, std::size_t count) const;
    // A name of the open file itself, for a library that opens files by name: it opens the very file
    // checked, whatever has been put at the path since.
    std::string NameOfOpenFile() const;

private:
    int fd_ = -1;
    std::size_t limit_ = 0;
    std::int64_t size_ = 0;
    std::int64_t modifiedNs_ = 0;
};

// Open and ReadAll in one.
bool ReadRegularFile(const std::string& path, std::size_t limit, std::string* bytes, std::string* error);
