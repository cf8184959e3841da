// What decides a game besides its input, as a record keeps it in its header so that a replay starts
// where the game started: the full-screen answer, the language (whose texts set the pace of the typed
// briefings), the settings that shape the input, and the progress the game began with, file by file as
// the files hold it (the 28-byte save and any other kept levels).
#pragma once

#include <string>
#include <utility>
#include <vector>

struct RecordedFile {
    std::string name;  // the file's own name, such as "data.dat"
    std::string bytes; // its contents when the game started

    bool operator==(const RecordedFile&) const = default;
};

struct RecordStart {
    bool fullScreen = false;
    std::string language; // a language's code; empty when the record does not say
    // Name and value, as the settings file has them; the record keeps them in this order.
    std::vector<std::pair<std::string, std::string>> settings;
    std::vector<RecordedFile> progress;

    bool operator==(const RecordStart&) const = default;
    // The progress file of that name, or null when the record has none.
    const RecordedFile* ProgressFile(const std::string& name) const {
        for (const RecordedFile& file : progress)
            if (file.name == name) return &file;
        return nullptr;
    }
};
