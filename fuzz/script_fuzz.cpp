// libFuzzer target for the harness's script reader: any text is read as a script. A script that is
// accepted must hold only events the harness can play (frames from 1 on, in order, known keys, one key
// to a tap); a refused one must say where.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/harness/internal/script_reader.h"
#include "platform/window/input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<ScriptEvent> events;
    std::string error;
    if (!ParseScript(text, "fuzz.script", &events, &error)) {
        if (error.rfind("fuzz.script:", 0) != 0) __builtin_trap();
        return 0;
    }
    int lastFrame = 1;
    for (const ScriptEvent& event : events) {
        if (event.frame < lastFrame) __builtin_trap();
        lastFrame = event.frame;
        bool keyed =
            event.verb == ScriptVerb::DOWN || event.verb == ScriptVerb::UP || event.verb == ScriptVerb::TAP;
        if (keyed && event.keys.empty()) __builtin_trap();
        if ((event.verb == ScriptVerb::TAP || event.verb == ScriptVerb::TAKE) && event.keys.size() != 1)
            __builtin_trap();
        // Script keys are physical keys now, the input layer's codes, not the Windows key range.
        for (int code : event.keys)
            if (code < 0 || code >= INPUT_CODE_COUNT) __builtin_trap();
    }
    return 0;
}
