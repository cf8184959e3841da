// The harness's input scripts: one event per line, `#` starts a comment, frames count from 1.
//
//   N down KEY…     keys go down before frame N
//   N up KEY…       keys go up before frame N
//   N tap KEY       the key goes down before frame N and up after it
//   N mouse DX DY   relative mouse motion before frame N
//   N close         the window is closed before frame N
//
// KEY is one of RETURN BACK ESCAPE LEFT RIGHT UP DOWN SPACE TAB, a capital letter A to Z, a digit 0 to 9,
// F1 to F12, LBUTTON RBUTTON: a physical key (input.h), so the key map applies to it as to a keyboard.
// Lines may come in any frame order; events of one frame keep their order in the file.
#pragma once

#include <string>
#include <vector>

enum class ScriptVerb { DOWN, UP, TAP, MOUSE, CLOSE };

struct ScriptEvent {
    int frame = 0;
    ScriptVerb verb = ScriptVerb::DOWN;
    std::vector<int> keys; // physical keys, input.h (down, up, tap)
    int dx = 0, dy = 0;    // mouse
    int line = 0;          // where it stands in its file
};

// The physical key of a script key name, or −1 when the name is not one of the keys above.
int ScriptKeyFromName(const std::string& name);
// The other way round: the name of the key a virtual key is named after ('W' "W", VK_RETURN "RETURN"),
// or null for a key scripts do not name.
const char* ScriptKeyName(int vk);

// Parses a whole script into events sorted by frame. A bad line makes it return false with
// "FILE:LINE: what is wrong" in *error; events is then incomplete.
bool ParseScript(const std::string& text, const std::string& fileName, std::vector<ScriptEvent>* events,
                 std::string* error);
// Reads and parses the file; an unreadable file is an error too.
bool ReadScriptFile(const std::string& path, std::vector<ScriptEvent>* events, std::string* error);
