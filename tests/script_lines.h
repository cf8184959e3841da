// The lines of a script under tests/scripts/, for tests that build longer scripts out of them (the way
// into a battle first, then a case's own lines, or that way again and again).
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

inline std::string ScriptPath(const std::string& name) {
    return std::string(VELKARO_SOURCE_DIR) + "/tests/scripts/" + name;
}

struct ScriptLine {
    int frame;
    std::string rest; // the verb and its arguments
};

// Comments and blank lines dropped.
inline std::vector<ScriptLine> ReadScriptLines(const std::string& name) {
    std::ifstream file(ScriptPath(name));
    std::vector<ScriptLine> lines;
    for (std::string line; std::getline(file, line);) {
        line = line.substr(0, line.find('#'));
        std::istringstream in(line);
        ScriptLine parsed{};
        if (!(in >> parsed.frame)) continue;
        std::getline(in, parsed.rest);
        lines.push_back(parsed);
    }
    return lines;
}
