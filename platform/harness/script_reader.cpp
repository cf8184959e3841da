// Reading the harness's input scripts (grammar in script_reader.h). Strict on purpose: a script that
// says something the reader does not understand would silently test something else.
#include "platform/harness/internal/script_reader.h"

#include "platform/files/regular_file.h"
#include "platform/harness/internal/pad_names.h"
#include "platform/window/input.h"

#include <SDL2/SDL_scancode.h>

#include <algorithm>
#include <charconv>
#include <sstream>

namespace {

// Turns the text of an input script into events sorted by frame, and translates key names both
// ways. ParseScript splits the text into lines and each line into tokens, and ParseLine reads the
// frame number before ParseVerb hands the rest to the parser of that verb. The parsers fill one
// ScriptEvent and return a problem as text, empty when there is none; ParseScript puts the file
// name and line number before it and stops there. Token 0 is the frame and token 1 the verb
// throughout, so arguments start at token 2, or at token 3 after "pad".
struct KeyName {
    const char* name;
    int code;
};

// The keys with names of their own; every letter and digit is itself (script_reader.h).
constexpr KeyName KEY_NAMES[] = {
    {"RETURN", SDL_SCANCODE_RETURN},
    {"BACK", SDL_SCANCODE_BACKSPACE},
    {"ESCAPE", SDL_SCANCODE_ESCAPE},
    {"LEFT", SDL_SCANCODE_LEFT},
    {"RIGHT", SDL_SCANCODE_RIGHT},
    {"UP", SDL_SCANCODE_UP},
    {"DOWN", SDL_SCANCODE_DOWN},
    {"SPACE", SDL_SCANCODE_SPACE},
    {"TAB", SDL_SCANCODE_TAB},
    {"LBUTTON", INPUT_MOUSE_LEFT},
    {"RBUTTON", INPUT_MOUSE_RIGHT},
};

// Shown in the error for an unknown key. It is kept by hand, so a key added to KEY_NAMES or to the
// code functions below must be added here too.
constexpr const char* KEY_LIST = "RETURN BACK ESCAPE LEFT RIGHT UP DOWN SPACE TAB A-Z 0-9 F1-F12 LBUTTON RBUTTON";

// SDL's codes run from A to Z and from 1 to 9, with 0 after 9, so 0 needs a case of its own. "C"
// gives SDL_SCANCODE_A + 2; a lower-case letter gives -1.
int LetterOrDigitCode(const std::string& name) {
    if (name.size() != 1) return -1;
    char c = name[0];
    if (c >= 'A' && c <= 'Z') return SDL_SCANCODE_A + (c - 'A');
    if (c == '0') return SDL_SCANCODE_0;
    if (c >= '1' && c <= '9') return SDL_SCANCODE_1 + (c - '1');
    return -1;
}

// "F12" reads 1, then 1 * 10 + 2 = 12, and gives SDL_SCANCODE_F1 + 11. The length limit keeps the
// number to two digits.
int FunctionKeyCode(const std::string& name) {
    if (name.size() < 2 || name.size() > 3 || name[0] != 'F') return -1;
    int number = 0;
    for (size_t i = 1; i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') return -1;
        number = number * 10 + (name[i] - '0');
    }
    // A leading zero is refused, so "F01" is not another spelling of "F1".
    if (name[1] == '0' || number < 1 || number > 12) return -1;
    return SDL_SCANCODE_F1 + (number - 1);
}

// The whole token must be the number: "12x" fails although 12 has already been stored in value, so
// value counts only when this returns true. A leading plus sign and a number too large for an int
// fail as well.
bool ParseInt(const std::string& token, int* value) {
    const char* end = token.data() + token.size();
    auto [ptr, ec] = std::from_chars(token.data(), end, *value);
    return ec == std::errc() && ptr == end;
}

std::vector<std::string> Tokens(const std::string& line) {
    // Without a '#' find gives npos and the whole line is kept. A '#' cuts even inside a word, and
    // a line that starts with one leaves no tokens, which is how the "# check" lines of a record
    // pass through here as comments.
    std::string text = line.substr(0, line.find('#'));
    std::istringstream in(text);
    std::vector<std::string> tokens;
    for (std::string t; in >> t;) tokens.push_back(t);
    return tokens;
}

// Fills event from the tokens after the frame number; returns what is wrong, or an empty string.
std::string ParseKeys(const std::vector<std::string>& tokens, ScriptEvent* event) {
    for (size_t i = 2; i < tokens.size(); ++i) {
        int code = ScriptKeyFromName(tokens[i]);
        if (code < 0) return "unknown key '" + tokens[i] + "' (keys: " + KEY_LIST + ")";
        event->keys.push_back(code);
    }
    if (event->keys.empty()) return "'" + tokens[1] + "' needs at least one key";
    // Reads the verb, so the caller must have set it before the keys are parsed.
    if (event->verb == ScriptVerb::TAP && event->keys.size() != 1) return "'tap' takes one key";
    return {};
}

template <size_t N>
std::string PadNameList(const PadName (&names)[N]) {
    // The array comes by reference so that its length is deduced, and the list in the message
    // follows the table by itself.
    std::string list;
    for (const PadName& known : names) list += (list.empty() ? "" : " ") + std::string(known.name);
    return list;
}

// "pad down a b", "pad up a", "pad tap a".
std::string ParsePadButtons(const std::vector<std::string>& tokens, ScriptEvent* event) {
    const std::string& what = tokens[2];
    // Any word but "down" and "up" becomes a tap here; ParsePad lets only the three known words
    // through.
    event->verb = what == "down" ? ScriptVerb::PAD_DOWN
                  : what == "up" ? ScriptVerb::PAD_UP
                                 : ScriptVerb::PAD_TAP;
    for (size_t i = 3; i < tokens.size(); ++i) {
        int button = PadIndexOf(PAD_BUTTONS, tokens[i]);
        if (button < 0)
            return "unknown controller button '" + tokens[i] + "' (buttons: " + PadNameList(PAD_BUTTONS) +
                   ")";
        event->keys.push_back(button);
    }
    if (event->keys.empty()) return "'pad " + what + "' needs at least one button";
    if (event->verb == ScriptVerb::PAD_TAP && event->keys.size() != 1) return "'pad tap' takes one button";
    return {};
}

// "pad axis lefty -32767".
std::string ParsePadAxis(const std::vector<std::string>& tokens, ScriptEvent* event) {
    event->verb = ScriptVerb::PAD_AXIS;
    // Five tokens with the frame and the verb, as in "12 pad axis lefty -32767".
    if (tokens.size() != 5) return "'pad axis' takes an axis and a value";
    event->axis = PadIndexOf(PAD_AXES, tokens[3]);
    if (event->axis < 0)
        return "unknown controller axis '" + tokens[3] + "' (axes: " + PadNameList(PAD_AXES) + ")";
    // The range is that of a signed 16-bit axis value. ParseInt comes first, so the limits are
    // tested on a number that was really read.
    if (!ParseInt(tokens[4], &event->value) || event->value < -32768 || event->value > 32767)
        return "'pad axis' takes a whole number from -32768 to 32767, not '" + tokens[4] + "'";
    return {};
}

std::string ParsePad(const std::vector<std::string>& tokens, ScriptEvent* event) {
    // A bare "pad" gives an empty word, which matches no branch and ends at the general message.
    const std::string what = tokens.size() > 2 ? tokens[2] : std::string();
    if (what == "down" || what == "up" || what == "tap") return ParsePadButtons(tokens, event);
    if (what == "axis") return ParsePadAxis(tokens, event);
    if (what == "connect" || what == "disconnect") {
        event->verb = what == "connect" ? ScriptVerb::PAD_CONNECT : ScriptVerb::PAD_DISCONNECT;
        return tokens.size() == 3 ? std::string() : "'pad " + what + "' takes nothing after it";
    }
    return "'pad' is followed by down, up, tap, axis, connect or disconnect";
}

// "take Left Shift": the key a waiting binding takes, by SDL's name for it, which may hold spaces.
std::string ParseTake(const std::vector<std::string>& tokens, ScriptEvent* event) {
    event->verb = ScriptVerb::TAKE;
    std::string name;
    // The tokens are joined again with single spaces, so extra blanks between "Left" and "Shift"
    // do not matter.
    for (size_t i = 2; i < tokens.size(); ++i) name += (name.empty() ? "" : " ") + tokens[i];
    if (name.empty()) return "'take' needs the name of a key";
    // Looked up while the script is read, so a wrong name stops the script before it plays.
    const int code = InputCodeFromName(name.c_str());
    if (code < 0) return "'take' names no key SDL knows: '" + name + "'";
    event->keys.push_back(code);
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
    if (verb == "pad") return ParsePad(tokens, event);
    if (verb == "take") return ParseTake(tokens, event);
    return "unknown verb '" + verb + "' (verbs: down up tap mouse close pad take)";
}

std::string ParseLine(const std::vector<std::string>& tokens, ScriptEvent* event) {
    // Needs at least one token; ParseScript skips empty lines before it calls this.
    if (!ParseInt(tokens[0], &event->frame) || event->frame < 1)
        return "a line starts with a frame number of 1 or more, not '" + tokens[0] + "'";
    if (tokens.size() < 2) return "a verb must follow the frame number";
    return ParseVerb(tokens, event);
}

} // namespace

int ScriptKeyFromName(const std::string& name) {
    for (const KeyName& k : KEY_NAMES)
        if (name == k.name) return k.code;
    // Names are tried from the table, then as a single letter or digit, then as a function key,
    // whose -1 is the answer for an unknown name. Case matters in all three.
    if (int code = LetterOrDigitCode(name); code >= 0) return code;
    return FunctionKeyCode(name);
}

// The key of the virtual key's own name: a record names what the game read, whatever it was bound to.
const char* ScriptKeyName(int vk) {
    static const char* const LETTERS_AND_DIGITS[] = {
        "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R",
        "S", "T", "U", "V", "W", "X", "Y", "Z", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    // Windows gives letters and digits the virtual key codes of their ASCII characters. The digits
    // follow the 26 letters in the table, so '7' is at 26 + 7 = 33.
    if (vk >= 'A' && vk <= 'Z') return LETTERS_AND_DIGITS[vk - 'A'];
    if (vk >= '0' && vk <= '9') return LETTERS_AND_DIGITS[26 + vk - '0'];
    if (vk == VK_F1) return "F1";
    for (const KeyName& k : KEY_NAMES)
        if (InputVirtualKeyOfCode(k.code) == vk) return k.name;
    return nullptr;
}

bool ParseScript(const std::string& text, const std::string& fileName, std::vector<ScriptEvent>* events,
                 std::string* error) {
    events->clear();
    std::istringstream in(text);
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        // Blank and comment lines count too, so the number in a message is the line's place in the
        // file.
        ++lineNumber;
        std::vector<std::string> tokens = Tokens(line);
        if (tokens.empty()) continue;
        ScriptEvent event;
        event.line = lineNumber;
        std::string problem = ParseLine(tokens, &event);
        if (!problem.empty()) {
            *error = fileName + ":" + std::to_string(lineNumber) + ": " + problem;
            // The events of the lines before the bad one stay in the vector, so the caller must go
            // by the return value.
            return false;
        }
        events->push_back(event);
    }
    // Lines may stand in any order, but events of one frame must keep theirs: "5 down A", "3 tap
    // B", "5 up A" plays B first, then A down before A up. An unstable sort could swap the last
    // two.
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
