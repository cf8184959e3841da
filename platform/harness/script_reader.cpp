// Reading the harness's input scripts (grammar in script_reader.h). Strict on purpose: a script that
// says something the reader does not understand would silently test something else.
#include "platform/harness/internal/script_reader.h"

#include "platform/files/regular_file.h"
#include "platform/window/input.h"

#include <algorithm>
#include <charconv>
#include <sstream>

namespace {

struct KeyName {
    const char* name;
    int vk;
};

constexpr KeyName KEY_NAMES[] = {
    {"RETURN", VK_RETURN},
    {"BACK", VK_BACK},
    {"ESCAPE", VK_ESCAPE},
    {"LEFT", VK_LEFT},
    {"RIGHT", VK_RIGHT},
    {"UP", VK_UP},
    {"DOWN", VK_DOWN},
    {"W", 'W'},
    {"A", 'A'},
    {"S", 'S'},
    {"D", 'D'},
    {"H", 'H'},
    {"1", '1'},
    {"2", '2'},
    {"3", '3'},
    {"4", '4'},
    {"LBUTTON", VK_LBUTTON},
    {"RBUTTON", VK_RBUTTON},
};

constexpr const char* KEY_LIST = "RETURN BACK ESCAPE LEFT RIGHT UP DOWN W A S D H 1 2 3 4 LBUTTON RBUTTON";

bool ParseInt(const std::string& token, int* value) {
    const char* end = token.data() + token.size();
    auto [ptr, ec] = std::from_chars(token.data(), end, *value);
    return ec == std::errc() && ptr == end;
}

std::vector<std::string> Tokens(const std::string& line) {
    std::string text = line.substr(0, line.find('#'));
    std::istringstream in(text);
    std::vector<std::string> tokens;
    for (std::string t; in >> t;) tokens.push_back(t);
    return tokens;
}

// Fills event from the tokens after the frame number; returns what is wrong, or an empty string.
std::string ParseKeys(const std::vector<std::string>& tokens, ScriptEvent* event) {
    for (size_t i = 2; i < tokens.size(); ++i) {
        int vk = ScriptKeyFromName(tokens[i]);
        if (vk == 0) return "unknown key '" + tokens[i] + "' (keys: " + KEY_LIST + ")";
        event->keys.push_back(vk);
    }
    if (event->keys.empty()) return "'" + tokens[1] + "' needs at least one key";
    if (event->verb == ScriptVerb::TAP && event->keys.size() != 1) return "'tap' takes one key";
    return {};
}

std::string ParseVerb(const std::vector<std::string>& tokens, ScriptEvent* event) {
    const std::string& verb = tokens[1];
    if (verb == "down" || verb == "up" || verb == "tap") {
        event->verb = verb == "down" ? ScriptVerb::DOWN : verb == "up" ? ScriptVerb::UP : ScriptVerb::TAP;
        return ParseKeys(tokens, event);
    }
    if (verb == "mouse") {
        event->verb = ScriptVerb::MOUSE;
        if (tokens.size() != 4 || !ParseInt(tokens[2], &event->dx) || !ParseInt(tokens[3], &event->dy))
            return "'mouse' takes two whole numbers DX DY";
        return {};
    }
    if (verb == "close") {
        event->verb = ScriptVerb::CLOSE;
        return tokens.size() == 2 ? std::string() : "'close' takes nothing after it";
    }
    return "unknown verb '" + verb + "' (verbs: down up tap mouse close)";
}

std::string ParseLine(const std::vector<std::string>& tokens, ScriptEvent* event) {
    if (!ParseInt(tokens[0], &event->frame) || event->frame < 1)
        return "a line starts with a frame number of 1 or more, not '" + tokens[0] + "'";
    if (tokens.size() < 2) return "a verb must follow the frame number";
    return ParseVerb(tokens, event);
}

} // namespace

int ScriptKeyFromName(const std::string& name) {
    for (const KeyName& k : KEY_NAMES)
        if (name == k.name) return k.vk;
    return 0;
}

const char* ScriptKeyName(int vk) {
    for (const KeyName& k : KEY_NAMES)
        if (vk == k.vk) return k.name;
    return nullptr;
}

bool ParseScript(const std::string& text, const std::string& fileName, std::vector<ScriptEvent>* events,
                 std::string* error) {
    events->clear();
    std::istringstream in(text);
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        std::vector<std::string> tokens = Tokens(line);
        if (tokens.empty()) continue;
        ScriptEvent event;
        event.line = lineNumber;
        std::string problem = ParseLine(tokens, &event);
        if (!problem.empty()) {
            *error = fileName + ":" + std::to_string(lineNumber) + ": " + problem;
            return false;
        }
        events->push_back(event);
    }
    std::stable_sort(events->begin(), events->end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    return true;
}

bool ReadScriptFile(const std::string& path, std::vector<ScriptEvent>* events, std::string* error) {
    // A script of a million frames, each with a few events, is some tens of megabytes.
    constexpr std::size_t MAX_SCRIPT_BYTES = std::size_t{64} << 20;
    std::string text, why;
    if (!ReadRegularFile(path, MAX_SCRIPT_BYTES, &text, &why)) {
        *error = path + ": cannot read the script: " + why;
        return false;
    }
    return ParseScript(text, path, events, error);
}
