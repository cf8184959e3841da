// Parsing the game's command line (harness_options.h).
#include "platform/harness/harness_options.h"

#include "platform/harness/internal/language_code.h"
#include "platform/window/window.h"

#include <charconv>
#include <optional>

namespace {

// Takes a whole decimal number of 1 or more. from_chars skips no blanks and accepts no plus sign,
// and the `ptr == end` test refuses trailing text, so "12x", " 12", "0" and the empty string all
// fail, as does a number too big for an int. On false, *value may already have changed: "12x"
// leaves 12 there.
bool ParseCount(const std::string& text, int* value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, *value);
    return ec == std::errc() && ptr == end && *value >= 1;
}

// "auto" or a language's code.
bool IsLanguageChoice(const std::string& text) {
    return text == "auto" || IsLanguageCode(text);
}

bool ParseScreenshot(const std::string& text, HarnessScreenshot* shot) {
    // The first colon splits the text, so the path may contain colons itself: "120:C:/shots/a.png"
    // gives frame 120 and the path "C:/shots/a.png". Nothing after the colon is refused here,
    // nothing before it by ParseCount. The path is stored before the number is checked, so a
    // caller must drop the shot on false.
    size_t colon = text.find(':');
    if (colon == std::string::npos || colon + 1 == text.size()) return false;
    shot->path = text.substr(colon + 1);
    return ParseCount(text.substr(0, colon), &shot->frame);
}

// Walks argv once from front to back. It holds only the pointer, so argv must outlive it; each
// argument is copied out as a string.
class ArgumentReader {
public:
    ArgumentReader(int argc, const char* const* argv) : argc_(argc), argv_(argv) {}
    bool More() const { return next_ < argc_; }
    // Does not check the end itself: call it only after More() has returned true.
    std::string Take() { return argv_[next_++]; }
    // The value after an option; false when the command line ends first.
    bool TakeValue(std::string* value) {
        if (!More()) return false;
        *value = Take();
        return true;
    }

private:
    int argc_;
    const char* const* argv_;
    // Starts at 1 because argv[0] is the program's name. With argc 0 or 1, More() is false at
    // once.
    int next_ = 1;
};

// "WxH", each side 1 to 16384.
bool ParseSize(const std::string& text, int* width, int* height) {
    size_t x = text.find('x');
    if (x == std::string::npos) return false;
    int w = 0, h = 0;
    // "1280x960" is cut at index 4 into 1280 and 960. "1280x" leaves an empty second half and
    // "1x2x3" leaves "2x3"; ParseCount refuses both. The results go to locals first, so a refused
    // size leaves the caller's width and height as they were.
    if (!ParseCount(text.substr(0, x), &w) || !ParseCount(text.substr(x + 1), &h)) return false;
    if (w > 16384 || h > 16384) return false;
    *width = w;
    *height = h;
    return true;
}

// Options with a value; empty error when the value is good.
std::string ParseValued(const std::string& option, const std::string& value, HarnessOptions* o) {
    if (option == "--frames")
        return ParseCount(value, &o->frames) ? "" : "--frames needs a frame number of 1 or more";
    if (option == "--screenshot") {
        HarnessScreenshot shot;
        if (!ParseScreenshot(value, &shot))
            return "--screenshot needs N:FILE with a frame number of 1 or more";
        // Only a shot that parsed completely joins the list, in command-line order; nothing here
        // sorts by frame or drops duplicates.
        o->screenshots.push_back(shot);
        return {};
    }
    if (option == "--lang") {
        // The value is stored before it is judged. That is harmless only because a non-empty error
        // makes ParseHarnessOptions return false at once.
        o->language = value;
        return IsLanguageChoice(value) ? "" : "--lang needs auto or a language's code such as ja or en";
    }
    if (option == "--size")
        return ParseSize(value, &o->width, &o->height) ? "" : "--size needs WIDTHxHEIGHT, such as 1280x960";
    // This option and the next two are all handed the same DisplayChoice, so settings given by
    // separate options are gathered in one place.
    if (option == "--render-scale")
        return ParseRenderScale(value, &o->display) ? "" : "--render-scale needs authentic, native or 1 to 4";
    if (option == "--antialias")
        return ParseAntialias(value, &o->display) ? "" : "--antialias needs 0, 2, 4 or 8 samples";
    if (option == "--anisotropy")
        return ParseAnisotropy(value, &o->display) ? "" : "--anisotropy needs 1 to 16";
    if (option == "--set") {
        // Only the shape is checked: there must be a name before the first equals sign. "NAME="
        // with an empty value passes, "=2" does not, and later equals signs belong to the value.
        // The pair is kept as one string.
        size_t equals = value.find('=');
        if (equals == std::string::npos || equals == 0) return "--set needs NAME=VALUE";
        o->settings.push_back(value);
        return {};
    }
    // An empty file name would quietly mean no file at all.
    if (value.empty()) return option + " needs a file name";
    // What remains are the options that name a file. The chain has no final error branch, so a
    // name listed in TakesValue but handled nowhere in this function would be accepted and its
    // value dropped.
    if (option == "--script") o->script = value;
    if (option == "--record") o->record = value;
    if (option == "--replay") o->replay = value;
    if (option == "--trace") o->trace = value;
    if (option == "--audio-out") o->audioOut = value;
    return {};
}

// Decides whether the parser fetches a value, before ParseValued sees the option. The two must be
// changed together: an option missing here goes to ParseFlag instead and is reported as unknown.
bool TakesValue(const std::string& option) {
    return option == "--frames" || option == "--script" || option == "--trace" || option == "--screenshot" ||
           option == "--audio-out" || option == "--lang" || option == "--size" ||
           option == "--render-scale" || option == "--antialias" || option == "--anisotropy" ||
           option == "--record" || option == "--replay" || option == "--set";
}

// Options without a value; false when the option is unknown.
bool ParseFlag(const std::string& option, HarnessOptions* o) {
    // Both choices write the same field, so "--windowed --fullscreen" ends as IDYES. Neither value
    // is 0, which is kept for an unanswered question.
    if (option == "--windowed")
        o->answer = IDNO;
    else if (option == "--fullscreen")
        o->answer = IDYES;
    else if (option == "--headless")
        o->headless = true;
    else if (option == "--stats")
        o->stats = true;
    else if (option == "--null-device")
        o->nullDevice = true;
    else if (option == "--draw-shots-only")
        o->drawShotsOnly = true;
    else if (option == "--no-record")
        o->noRecord = true;
    else if (option == "--help" || option == "-h")
        o->help = true;
    else if (option == "--version")
        o->version = true;
    else
        return false;
    return true;
}

} // namespace

// Reads the arguments left to right, stops at the first bad one, and checks combinations last. On
// false the options may be partly filled and should not be used. Read *error only after false,
// since a run of plain flags never touches it. Parsing goes on after --help, so a bad argument
// behind it still fails.
bool ParseHarnessOptions(int argc, const char* const* argv, HarnessOptions* options, std::string* error) {
    *options = HarnessOptions{};
    ArgumentReader args(argc, argv);
    while (args.More()) {
        std::string option = args.Take();
        // "--option=value" is the same as "--option value", as getopt_long has it. An empty value after
        // the sign is still a value and is judged as one, so "--trace=" is refused, not taken as a flag.
        std::optional<std::string> joined;
        // Splits at the first equals sign only, so "--set=mouse.sensitivity=2" becomes the option
        // "--set" with the value "mouse.sensitivity=2". An argument without two leading dashes is
        // left whole: "-h=1" is then an unknown option.
        size_t equals = option.find('=');
        if (option.rfind("--", 0) == 0 && equals != std::string::npos) {
            joined = option.substr(equals + 1);
            // Cut back to the bare name, which the comparisons in TakesValue and ParseFlag need,
            // and which the error texts show.
            option.resize(equals);
        }
        if (TakesValue(option)) {
            std::string value;
            // A joined value wins and leaves the next argument unread. Otherwise the next argument
            // is consumed whatever it looks like, even when it starts with dashes.
            if (joined) {
                value = *joined;
            } else if (!args.TakeValue(&value)) {
                *error = option + " needs a value";
                return false;
            }
            *error = ParseValued(option, value, options);
            if (!error->empty()) return false;
        } else if (joined) {
            // The flag is tried on a throwaway set of options, only to choose the message:
            // "--stats=1" gives "--stats takes no value", while "--foo=1" gives "unknown option
            // --foo". Both end the parse.
            HarnessOptions unused;
            *error = ParseFlag(option, &unused) ? option + " takes no value" : "unknown option " + option;
            return false;
        } else if (!ParseFlag(option, options)) {
            *error = option.rfind("-", 0) == 0 ? "unknown option " + option : "unexpected argument " + option;
            return false;
        }
    }
    // Conflicts are judged after the loop, when every option is known, so the order on the command
    // line makes no difference.
    if (!options->replay.empty() && !options->script.empty()) {
        *error = "--replay plays the record's own input; it cannot take --script as well";
        return false;
    }
    if (options->nullDevice && !options->screenshots.empty()) {
        *error = "--screenshot needs pixels, which --null-device does not draw";
        return false;
    }
    return true;
}

// One string literal with static lifetime: the caller must not free it. The text is separate from
// the parser, so a new option or changed limit has to be entered here as well as in ParseValued or
// ParseFlag.
const char* HarnessUsage() {
    return "usage: velkaro [options]\n"
           "  --windowed            answer the full-screen question with no\n"
           "  --fullscreen          answer the full-screen question with yes\n"
           "  --headless            no window on screen, no audio device, no frame pacing;\n"
           "                        the question is answered no\n"
           "  --frames N            end after frame N as if the window had been closed\n"
           "  --script FILE         input, frame by frame:\n"
           "                          N down KEY...   N up KEY...   N tap KEY\n"
           "                          N mouse DX DY   N close       # comment\n"
           "                        KEY: RETURN BACK ESCAPE LEFT RIGHT UP DOWN SPACE TAB A-Z 0-9\n"
           "                             F1-F12 LBUTTON RBUTTON\n"
           "  --record FILE         write the run's input to FILE as a record (a script)\n"
           "  --replay FILE         play a record back from the progress it started with;\n"
           "                        the player's own save is neither read nor written\n"
           "  --no-record           no automatic record of this run in the state folder\n"
           "  --trace FILE          one JSON object per frame, written after the frame\n"
           "  --screenshot N:FILE   the back buffer after frame N as PNG (may be repeated)\n"
           "  --audio-out FILE      everything the mixer played, as a WAV file\n"
           "  --set NAME=VALUE      a setting for this run only, e.g. --set mouse.sensitivity=2\n"
           "                        or --set keys.forward=Up (may be repeated)\n"
           "  --stats               device counters and frame times on stderr at the end\n"
           "  --lang auto|ja|en     the language of the game's texts and pictures\n"
           "                        (auto, the default: Japanese under a Japanese locale, else English)\n"
           "  --size WxH            the window's size at start (and the headless picture's)\n"
           "  --render-scale S      the pixels the picture is drawn with: authentic (640x480),\n"
           "                        native (the window's own) or 1 to 4 (multiples of 640x480)\n"
           "  --antialias N         multisampling: 0, 2, 4 or 8 samples\n"
           "  --anisotropy N        anisotropic texture filtering: 1 to 16\n"
           "  --null-device         run every frame on the device's null backend: the same calls,\n"
           "                        nothing drawn (long scripted runs checked by their trace)\n"
           "  --draw-shots-only     with --screenshot: draw only the screenshots' frames and the\n"
           "                        frame before each; the others make the same calls, undrawn\n"
           "  --version             the name and version\n"
           "  --help                this text\n"
           "An option's value may also follow it after an equals sign: --frames=300\n";
}

const char* HarnessVersion() {
    // Adjacent literals are joined by the compiler, so VELKARO_VERSION must be a macro that
    // expands to a quoted string.
    return "Velkaro " VELKARO_VERSION;
}
