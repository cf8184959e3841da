// The tables of texts, copied into the data folder as they are (generators.h).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "generators.h"

namespace datagen {

void CopyTextTables(DataOut& out, const std::filesystem::path& textsDir) {
    std::vector<std::filesystem::path> tables;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(textsDir, ec))
        if (entry.path().extension() == ".po") tables.push_back(entry.path());
    if (ec || tables.empty()) {
        std::fprintf(stderr, "datagen: no tables of texts (*.po) in %s\n", textsDir.string().c_str());
        std::exit(1);
    }
    std::sort(tables.begin(), tables.end());
    for (const std::filesystem::path& table : tables) {
        std::ifstream in(table, std::ios::binary);
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        out.Bytes("po/" + table.filename().string(), bytes);
    }
}

} // namespace datagen
