// The folder of automatic records (record_folder.h).
#include "platform/harness/internal/record_folder.h"

#include "platform/files/user_folder.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string_view>

namespace {

constexpr std::string_view PREFIX = "velkaro-";
constexpr std::string_view SUFFIX = ".txt";
constexpr size_t STAMP_LENGTH = 15; // YYYYMMDD-HHMMSS

// Empty text is refused, so a name with a dash and no number after it is not a record's.
bool AllDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Sorts records by when they were made: the stamp, then the sequence of that second (none is the first).
struct RecordKey {
    std::string stamp;
    int sequence = 1;
    std::string name;

    bool operator<(const RecordKey& other) const {
        // The stamp has a fixed width with the year first, so comparing it as text gives time
        // order. The sequence is compared as a number: as text, "-10" would come before "-2".
        return stamp != other.stamp ? stamp < other.stamp : sequence < other.sequence;
    }
};

// False for every file that is not one of our records, which is then left alone.
bool ParseRecordName(const std::string& name, RecordKey* key) {
    std::string_view text = name;
    // The shortest name has 8 + 15 + 4 = 27 characters. The length test keeps prefix, stamp and
    // suffix from overlapping and keeps stamp[8] below in range.
    if (text.substr(0, PREFIX.size()) != PREFIX || text.size() < PREFIX.size() + STAMP_LENGTH + SUFFIX.size() ||
        text.substr(text.size() - SUFFIX.size()) != SUFFIX)
        return false;
    text.remove_prefix(PREFIX.size());
    text.remove_suffix(SUFFIX.size());
    std::string_view stamp = text.substr(0, STAMP_LENGTH);
    if (!AllDigits(stamp.substr(0, 8)) || stamp[8] != '-' || !AllDigits(stamp.substr(9))) return false;
    std::string_view rest = text.substr(STAMP_LENGTH);
    key->sequence = 1;
    if (!rest.empty()) {
        if (rest.front() != '-' || !AllDigits(rest.substr(1))) return false;
        auto [end, ec] = std::from_chars(rest.data() + 1, rest.data() + rest.size(), key->sequence);
        // AutomaticRecordName numbers a name only from 2 up, so "-1" is not one of ours. A number
        // too large for an int sets ec and is refused as well.
        if (ec != std::errc() || key->sequence < 2) return false;
    }
    key->stamp = std::string(stamp);
    key->name = name;
    return true;
}

} // namespace

std::string AutomaticRecordName(const std::tm& when, int sequence) {
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &when);
    std::string name = std::string(PREFIX) + stamp;
    if (sequence > 1) name += "-" + std::to_string(sequence);
    return name + std::string(SUFFIX);
}

int CreateAutomaticRecord(const std::string& folder, std::time_t now, std::string* path, std::string* error) {
    if (!MakeUserFolder(folder)) {
        *error = "cannot make the folder " + folder + ": " + std::strerror(errno);
        return -1;
    }
    std::tm when{};
    localtime_r(&now, &when);
    std::string base = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    // A name already taken is another game's record of the same second, never overwritten.
    for (int sequence = 1; sequence <= 100; ++sequence) {
        *path = base + AutomaticRecordName(when, sequence);
        // O_EXCL makes the test for a free name and the creation one step, so two games starting
        // together cannot get the same file: the later one sees EEXIST and tries the next number.
        // Mode 0600 lets only the user read it.
        int fd = open(path->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) return fd;
        // Any other error, such as a missing permission, would hardly change with the next number,
        // so the search ends here.
        if (errno != EEXIST) {
            *error = "cannot write the record " + *path + ": " + std::strerror(errno);
            return -1;
        }
    }
    *error = "cannot write a record in " + base + ": every name of this second is taken";
    return -1;
}

std::vector<std::string> AutomaticRecords(const std::string& folder) {
    std::vector<RecordKey> keys;
    std::error_code ec;
    // With ec given, a folder that cannot be opened yields an empty range instead of an exception,
    // and so an empty list.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        RecordKey key;
        if (entry.is_regular_file(ec) && ParseRecordName(entry.path().filename().string(), &key))
            keys.push_back(std::move(key));
    }
    std::sort(keys.begin(), keys.end());
    std::vector<std::string> names;
    for (RecordKey& key : keys) names.push_back(std::move(key.name));
    return names;
}

void PruneAutomaticRecords(const std::string& folder, size_t keep) {
    std::vector<std::string> names = AutomaticRecords(folder);
    std::string base = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    // Names come oldest first, so 23 names with keep 20 lose indexes 0, 1 and 2. Adding keep to i,
    // rather than subtracting it from the size, avoids an unsigned wrap when there are fewer names
    // than keep. A file that cannot be removed is passed over.
    for (size_t i = 0; i + keep < names.size(); ++i) std::remove((base + names[i]).c_str());
}
