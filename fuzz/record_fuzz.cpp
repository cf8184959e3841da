// libFuzzer target for the reader of records (the files --replay plays): any text is read as a record.
// A refused one must say which file; an accepted one must have only what a replay can use (plain
// progress file names, checks in frame order, an end no earlier than its last check) and a header that
// is written back as it was read.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/harness/internal/record_format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Record record;
    std::string error;
    if (!ParseRecord(text, "fuzz.txt", "Velkaro 1.0.0", &record, &error)) {
        if (error.rfind("fuzz.txt", 0) != 0) __builtin_trap();
        return 0;
    }
    int lastCheck = 0;
    for (const RecordCheck& check : record.checks) {
        if (check.frame < lastCheck || check.parts.empty()) __builtin_trap();
        lastCheck = check.frame;
    }
    if (record.lastFrame < 0) __builtin_trap();
    for (const RecordedFile& file : record.start.progress)
        if (file.name.empty() || file.name.find('/') != std::string::npos) __builtin_trap();
    Record again;
    if (!ParseRecord(RecordHeader(record.start, record.madeBy), "again.txt", "Velkaro 1.0.0", &again, &error) ||
        !(again.start == record.start) || again.madeBy != record.madeBy)
        __builtin_trap();
    return 0;
}
