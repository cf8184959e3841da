// The tables of texts: copied into the data folder as they are, and read for the pictures' words
// (generators.h).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "generators.h"

namespace datagen {

// Passes the .po files of a folder to DataOut byte for byte under po/ and returns their stems as
// language names, so de.po yields de. ReadTextTable takes such a name, puts .po back on and parses
// that table into a PoTexts. A folder that cannot be listed or has no tables, or a table that
// fails to parse, ends the program with status 1.
std::vector<std::string> CopyTextTables(DataOut& out, const std::filesystem::path& textsDir) {
    std::vector<std::filesystem::path> tables;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(textsDir, ec))
        if (entry.path().extension() == ".po") tables.push_back(entry.path());
    if (ec || tables.empty()) {
        std::fprintf(stderr, "datagen: no tables of texts (*.po) in %s\n", textsDir.string().c_str());
        std::exit(1);
    }
    // Directory iteration has no defined order, so the sort keeps the copying and the returned
    // languages in the same order on each run.
    std::sort(tables.begin(), tables.end());
    std::vector<std::string> languages;
    for (const std::filesystem::path& table : tables) {
        std::ifstream in(table, std::ios::binary);
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        out.Bytes("po/" + table.filename().string(), bytes);
        languages.push_back(table.stem().string());
    }
    return languages;
}

PoTexts ReadTextTable(const std::filesystem::path& textsDir, const std::string& language) {
    const std::string path = (textsDir / (language + ".po")).string();
    PoTexts texts;
    std::string error;
    if (!ReadPoTexts(path.c_str(), &texts, &error)) {
        std::fprintf(stderr, "datagen: %s\n", error.c_str());
        std::exit(1);
    }
    return texts;
}

} // namespace datagen
