// libFuzzer target for the reader of the tables of texts: any bytes as a PO file. A table that is taken
// must hold only what messages with a context give; a refused one must say why and leave the texts
// it was given as they were. The bytes go through a file, as the reader takes a path.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/files/po_file.h"

// libgettextpo keeps a copy of the file's name for each message after the file is freed: its own loss,
// not the reader's.
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions() {
    return "leak:libgettextpo.so\n";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = "/tmp/velkaro-po-" + std::to_string(getpid());
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    PoTexts texts{{"kept", "as it was"}};
    std::string error;
    if (!ReadPoTexts(path.c_str(), &texts, &error)) {
        if (error.empty() || texts.size() != 1 || texts.at("kept") != "as it was") __builtin_trap();
        return 0;
    }
    for (const auto& [context, text] : texts)
        if (context.empty() && text != "as it was") __builtin_trap();
    return 0;
}
