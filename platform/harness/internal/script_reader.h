// The harness's input scripts: one event per line, `#` starts a comment, frames count from 1.
//
//   N down KEY…     keys go down before frame N
//   N up KEY…       keys go up before frame N
//   N tap KEY       the key goes down before frame N and up after it
//   N mouse DX DY   relative mouse motion before frame N
//   N close         the window is closed before frame N
//   N pad down BUTTON…      the script's controller's buttons go down before frame N (up: go up)
//   N pad tap BUTTON        the button goes down before frame N and up after it
//   N pad axis AXIS VALUE   an axis moves to VALUE before frame N: −32768 to 32767, a trigger 0 to 32767
//   N pad connect           the controller is plugged in (any other pad line plugs it in too)
//   N pad disconnect        and pulled out
//
// KEY is one of RETURN BACK ESCAPE LEFT RIGHT UP DOWN SPACE TAB, a capital letter A to Z, a digit 0 to 9,
// F1 to F12, LBUTTON RBUTTON: a physical key (input.h), so the key map applies to it as to a keyboard.
// BUTTON and AXIS are SDL's names (pad_names.h).
// Lines may come in any frame order; events of one frame keep their order in the file.
#pragma once

#include <string>
#include <vector>

enum class ScriptVerb {
    DOWN,
    UP,
    TAP,
    MOUSE,
    CLOSE,
    PAD_DOWN,
    PAD_UP,
    PAD_TAP,
    PAD_AXIS,
    PAD_CONNECT,
    PAD_DISCONNECT,
    TAKE,
};

struct ScriptEvent {
    int frame = 0;
    ScriptVerb verb = ScriptVerb::DOWN;
    std::vector<int> keys; // physical keys, input.h (down, up, tap, take); SDL's buttons (pad ones)
    int dx = 0, dy = 0;    // mouse
    int axis = 0, value = 0; // pad axis: SDL's axis and its value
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
