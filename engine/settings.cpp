// The settings in force and their file (settings.h).
#include "engine/settings.h"

#include "engine/settings_file.h"
#include "engine/trace_json.h"
#include "platform/files/durable_file.h"
#include "platform/files/regular_file.h"
#include "platform/files/user_folder.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>

namespace {

// Keeps, for every declared setting, what the file says, what the command line says and the value
// in force, in vectors that share the index of SettingDeclarations(). Loading, overriding,
// changing and restoring alter the sources and then call Refresh, which works out inForce again
// and can notify the observer. The getters read inForce alone. A change by the player is also
// edited into fileText, which WriteFile puts on disk and keeps as the base for the next edit.
struct SettingsState {
    // Empty when there is no folder for the settings; changes then stay in memory.
    std::string path;
    std::string fileText;    // the file as read, or as last written
    bool fileBroken = false; // the file does not parse: a change replaces it, keeping a copy
    // Set for a replay: WriteFile then updates fileText and leaves the disk alone.
    bool keptUnwritten = false;
    // An empty entry means the file gave no value that was accepted, so the default can show
    // through.
    std::vector<std::optional<SettingValue>> fromFile;
    // Used in messages only; 0 until the file has named the setting.
    std::vector<int> fileLines;
    std::vector<std::optional<SettingValue>> fromCommandLine;
    // Holds a value for every setting at all times, so the getters need no fallback of their own.
    std::vector<SettingValue> inForce;
    void (*observer)(const char* name) = nullptr;
};

// inForce starts at the defaults, which is what Resolved gives with no sources set. The first
// Refresh therefore sees only real differences.
SettingsState FreshState() {
    SettingsState state;
    const size_t count = SettingDeclarations().size();
    state.fromFile.resize(count);
    state.fileLines.resize(count);
    state.fromCommandLine.resize(count);
    for (const SettingDeclaration& declared : SettingDeclarations()) state.inForce.push_back(declared.fallback);
    return state;
}

// Built on the first call, so it does not depend on the order in which globals are initialised.
SettingsState& State() {
    static SettingsState state = FreshState();
    return state;
}

// The index found here is the key to every vector in the state; −1 must be ruled out before it is
// used.
int IndexOf(const std::string& name) {
    const std::vector<SettingDeclaration>& declarations = SettingDeclarations();
    for (size_t i = 0; i < declarations.size(); ++i)
        if (name == declarations[i].name) return static_cast<int>(i);
    return -1;
}

[[noreturn]] void UnknownSetting(const char* name, const char* asked) {
    std::fprintf(stderr, "velkaro: the game asked for the setting %s as %s, which it does not declare\n",
                 name, asked);
    std::abort();
}

// The reference leads into inForce. A change rewrites the value behind it and SettingsReset
// replaces the whole vector, so a caller that needs the value beyond either must copy it.
template <typename T> const T& Typed(const char* name, const char* asked) {
    int index = IndexOf(name);
    if (index < 0) UnknownSetting(name, asked);
    const T* value = std::get_if<T>(&State().inForce[index]);
    if (!value) UnknownSetting(name, asked);
    return *value;
}

// The command line wins over the file, and the file over the default: with default 1, file 2 and
// --set 3 the result is 3.
SettingValue Resolved(const SettingsState& state, size_t i) {
    if (state.fromCommandLine[i]) return *state.fromCommandLine[i];
    if (state.fromFile[i]) return *state.fromFile[i];
    return SettingDeclarations()[i].fallback;
}

// Recomputes what is in force and tells the observer of each value that changed.
void Refresh(SettingsState& state, bool tell) {
    for (size_t i = 0; i < state.inForce.size(); ++i) {
        SettingValue now = Resolved(state, i);
        if (now == state.inForce[i]) continue;
        state.inForce[i] = std::move(now);
        // Called after the new value is stored, so an observer that reads this setting gets the
        // new value. Settings later in the list may still hold their old ones.
        if (tell && state.observer) state.observer(SettingDeclarations()[i].name);
    }
}

// The other action that one of these keys already drives, with the key; −1 when none does.
int KeyTakenBy(const SettingsState& state, size_t self, const std::vector<std::string>& keys,
               std::string* key) {
    const std::vector<SettingDeclaration>& declarations = SettingDeclarations();
    for (size_t i = 0; i < declarations.size(); ++i) {
        // The setting itself is skipped, so giving an action a key it already has is no clash.
        // Other actions count with whatever is in force, defaults included.
        if (i == self || declarations[i].kind != SettingKind::KEYS) continue;
        for (const std::string& theirs : std::get<std::vector<std::string>>(state.inForce[i]))
            for (const std::string& mine : keys)
                if (mine == theirs) {
                    *key = mine;
                    return static_cast<int>(i);
                }
    }
    return -1;
}

std::string KeyTakenProblem(const std::string& key, int other) {
    return "\"" + key + "\" is already the key of " + SettingDeclarations()[other].name;
}

void ReportFileValue(const SettingsState& state, size_t i, const std::string& problem) {
    const SettingDeclaration& declared = SettingDeclarations()[i];
    std::fprintf(stderr, "velkaro: %s:%d: %s: %s; it keeps its default %s\n", state.path.c_str(),
                 state.fileLines[i], declared.name, problem.c_str(), SettingValueText(declared.fallback).c_str());
}

// Two actions on one key: the one the file set later in the list keeps its default instead, until no
// key drives two actions (the defaults never share one).
void RefuseSharedKeys(SettingsState& state) {
    const std::vector<SettingDeclaration>& declarations = SettingDeclarations();
    // Each reset starts the search again, because the default that returns may clash in turn. Say
    // forward defaults to W and back to S, and the file sets both to S. Back is reset first and is
    // S again, now by default; the next round finds forward on S and resets it to W. Every round
    // clears one file value, so the loop ends.
    for (bool again = true; again;) {
        again = false;
        // Counts down from the last index to 0 without the unsigned index wrapping inside the
        // body.
        for (size_t i = declarations.size(); i-- > 0 && !again;) {
            if (declarations[i].kind != SettingKind::KEYS || !state.fromFile[i]) continue;
            std::string key;
            int other = KeyTakenBy(state, i, std::get<std::vector<std::string>>(state.inForce[i]), &key);
            if (other < 0) continue;
            ReportFileValue(state, i, KeyTakenProblem(key, other));
            state.fromFile[i].reset();
            // KeyTakenBy reads inForce, so the returned default must be in place before the next
            // round.
            Refresh(state, false);
            again = true;
        }
    }
}

// Only records the value; nothing is in force until SettingsLoad calls Refresh after the last
// entry.
void TakeFileEntry(SettingsState& state, const SettingsFileEntry& entry) {
    int index = IndexOf(entry.name);
    if (index < 0) {
        std::fprintf(stderr, "velkaro: %s:%d: %s: not a setting of this game; left as it is\n",
                     state.path.c_str(), entry.line, entry.name.c_str());
        return;
    }
    const SettingDeclaration& declared = SettingDeclarations()[index];
    state.fileLines[index] = entry.line;
    SettingValue value;
    std::string problem;
    // An entry without a value leaves nothing to check, so the message is made from the kind
    // alone.
    if (!entry.value)
        problem = std::string("not ") + SettingKindWanted(declared.kind);
    else if (CheckSettingValue(declared, *entry.value, &value, &problem))
        state.fromFile[index] = value;
    if (!state.fromFile[index]) ReportFileValue(state, index, problem);
}

// The file is the player's to edit, so it may be a link; anything but a regular file is refused, as is
// one far larger than settings ever are.
constexpr std::size_t SETTINGS_FILE_LIMIT = 1 << 20;

// Through a temporary file beside it, flushed and renamed over the old one, so the file is always either
// the old one or the new one whole.
bool WriteAtomically(const std::string& path, const std::string& text, std::string* why) {
    // The folder may not exist yet on a first change, and the temporary file needs it.
    if (!MakeUserFolder(std::filesystem::path(path).parent_path().string())) {
        *why = std::strerror(errno);
        return false;
    }
    return ReplaceFileDurably(path, text, why);
}

// A file that did not parse is kept beside the new one, so a slip of the player's costs nothing.
void KeepBrokenFile(const SettingsState& state) {
    if (!state.fileBroken) return;
    std::error_code ec;
    std::filesystem::copy_file(state.path, state.path + ".broken",
                               std::filesystem::copy_options::overwrite_existing, ec);
    if (!ec)
        std::fprintf(stderr, "velkaro: %s did not parse; it is kept as %s.broken\n", state.path.c_str(),
                     state.path.c_str());
}

void WriteFile(SettingsState& state, const std::string& text) {
    // The text still moves forward, so the next change builds on this one although the disk is
    // untouched.
    if (state.keptUnwritten) {
        state.fileText = text;
        return;
    }
    if (state.path.empty()) {
        std::fprintf(stderr, "velkaro: no folder for the settings (neither XDG_CONFIG_HOME nor HOME is "
                             "set); the change holds until the game ends\n");
        return;
    }
    // Must come before the write, which replaces the only copy of the player's text.
    KeepBrokenFile(state);
    std::string why;
    if (!WriteAtomically(state.path, text, &why)) {
        std::fprintf(stderr,
                     "velkaro: cannot write the settings to %s: %s; the change holds until the game ends\n",
                     state.path.c_str(), why.c_str());
        return;
    }
    // Reached only after a successful write. After a failure the text stays as it was read or last
    // written, and a broken file is still marked broken.
    state.fileText = text;
    state.fileBroken = false;
}

// A broken file gives no text to edit, so the new one is built up from empty.
std::string TextToChange(const SettingsState& state) {
    return state.fileBroken ? std::string() : state.fileText;
}

} // namespace

bool SettingBool(const char* name) {
    return Typed<bool>(name, "true or false");
}

std::int64_t SettingInt(const char* name) {
    return Typed<std::int64_t>(name, "a whole number");
}

double SettingNumber(const char* name) {
    // The type must match exactly: asking for an INT setting here stops the game rather than
    // converting it.
    return Typed<double>(name, "a number");
}

const std::string& SettingText(const char* name) {
    return Typed<std::string>(name, "a text");
}

const std::vector<std::string>& SettingKeys(const char* name) {
    return Typed<std::vector<std::string>>(name, "keys");
}

// Works for every kind, so only an unknown name stops the game.
const SettingValue& SettingInForce(const char* name) {
    int index = IndexOf(name);
    if (index < 0) UnknownSetting(name, "a value");
    return State().inForce[index];
}

void SettingsLoad(const std::string& path) {
    SettingsState& state = State();
    // Remembered before the file is looked for, so that a first change can create it.
    state.path = path;
    std::error_code ec;
    // symlink_status does not follow links, so a link to nowhere is not mistaken for a missing
    // file and goes on to the read below.
    if (path.empty() || !std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return;
    std::string why;
    if (!ReadRegularFile(path, SETTINGS_FILE_LIMIT, &state.fileText, &why)) {
        // A file that cannot be read is treated like one that does not parse: the next change
        // starts from empty text and first tries to keep a copy.
        state.fileBroken = true;
        std::fprintf(stderr, "velkaro: %s: %s; every setting keeps its default\n", path.c_str(), why.c_str());
        return;
    }
    SettingsFileRead read = ReadSettingsText(state.fileText);
    if (!read.parsed) {
        state.fileBroken = true;
        std::fprintf(stderr, "velkaro: %s:%d: %s; every setting keeps its default\n", path.c_str(),
                     read.errorLine, read.error.c_str());
        return;
    }
    // All entries are taken before keys are compared, so the file may swap two bindings. With
    // forward on S and back on W, checking entry by entry against the defaults would refuse the
    // first.
    for (const SettingsFileEntry& entry : read.entries) TakeFileEntry(state, entry);
    Refresh(state, false);
    RefuseSharedKeys(state);
}

bool SettingsOverride(const std::string& assignment, std::string* error) {
    SettingsState& state = State();
    // Splits at the first equals sign, so the value may contain more of them. Without one, the
    // whole text becomes the name and appears so in the error.
    size_t equals = assignment.find('=');
    std::string name = assignment.substr(0, equals);
    int index = IndexOf(name);
    if (equals == std::string::npos || index < 0) {
        *error = "--set " + assignment + ": no setting is called " + name;
        return false;
    }
    const SettingDeclaration& declared = SettingDeclarations()[index];
    SettingValue value;
    std::string problem;
    if (!CheckSettingValue(declared, ParseSettingLiteral(assignment.substr(equals + 1)), &value, &problem)) {
        *error = "--set " + assignment + ": " + problem;
        return false;
    }
    if (declared.kind == SettingKind::KEYS) {
        std::string key;
        // Compared with the keys in force at this moment, so the file has to be loaded first for
        // its bindings to count.
        int other = KeyTakenBy(state, index, std::get<std::vector<std::string>>(value), &key);
        if (other >= 0) {
            *error = "--set " + assignment + ": " + KeyTakenProblem(key, other);
            return false;
        }
    }
    // Kept apart from fromFile, which is how the value stays out of the file.
    state.fromCommandLine[index] = value;
    Refresh(state, true);
    return true;
}

void SettingsReset() {
    // The observer outlives the reset; the path, the file text and the unwritten mark do not.
    auto observer = State().observer;
    State() = FreshState();
    State().observer = observer;
}

std::string SettingChange(const char* name, const SettingValue& given) {
    SettingsState& state = State();
    int index = IndexOf(name);
    if (index < 0) UnknownSetting(name, "a change");
    const SettingDeclaration& declared = SettingDeclarations()[index];
    SettingValue value;
    std::string problem;
    // Every refusal comes before the first assignment to the state, so a refused change leaves
    // nothing half done.
    if (!CheckSettingValue(declared, given, &value, &problem)) return problem;
    if (declared.kind == SettingKind::KEYS) {
        std::string key;
        int other = KeyTakenBy(state, index, std::get<std::vector<std::string>>(value), &key);
        if (other >= 0) return KeyTakenProblem(key, other);
    }
    state.fromFile[index] = value;
    // A --set value would otherwise still win in Resolved and hide the player's change.
    state.fromCommandLine[index].reset();
    Refresh(state, true);
    // Writes the checked value, with key names in canonical spelling, not the one given. A failed
    // write is reported on stderr, but the change stays in force and still counts as a success.
    WriteFile(state, WithSetting(TextToChange(state), name, value));
    return {};
}

void SettingsRestoreDefaults() {
    SettingsState& state = State();
    const std::vector<SettingDeclaration>& declarations = SettingDeclarations();
    // All edits gather in this one text, so the file is written once at the end.
    std::string text = TextToChange(state);
    bool changed = false;
    for (size_t i = 0; i < declarations.size(); ++i) {
        // Being at the default is not enough to skip a setting. If the file says 2 and --set gives
        // the default 1, the 2 must still go, or it would return in the next run.
        if (state.inForce[i] == declarations[i].fallback && !state.fromFile[i]) continue;
        // Written as the default, not removed: the player's line and its comment stay where they were.
        if (state.fromFile[i]) text = WithSetting(text, declarations[i].name, declarations[i].fallback);
        state.fromFile[i].reset();
        state.fromCommandLine[i].reset();
        changed = true;
    }
    // With nothing to restore, the file is not touched.
    if (!changed) return;
    Refresh(state, true);
    WriteFile(state, text);
}

// Stays on for the rest of the run unless SettingsReset clears it.
void SettingsKeepFileUnwritten() {
    State().keptUnwritten = true;
}

void SettingsSetObserver(void (*observer)(const char* name)) {
    State().observer = observer;
}

void WriteSettingValue(CJsonLine& json, const char* name, const SettingValue& value) {
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            // The branch is chosen at compile time from the type held. The last else takes what
            // remains, the list of key names, so a type added to SettingValue would land there
            // unless it gets a branch.
            if constexpr (std::is_same_v<T, bool>)
                json.Bool(name, v);
            else if constexpr (std::is_same_v<T, std::int64_t>)
                json.Int(name, v);
            else if constexpr (std::is_same_v<T, double>)
                json.Number(name, v);
            else if constexpr (std::is_same_v<T, std::string>)
                json.Text(name, v);
            else
                json.TextArray(name, v);
        },
        value);
}

// Writes the values in force, --set included, in the order of the declarations.
void WriteSettingsTrace(CJsonLine& json) {
    const std::vector<SettingDeclaration>& declarations = SettingDeclarations();
    json.Open("settings");
    for (size_t i = 0; i < declarations.size(); ++i)
        WriteSettingValue(json, declarations[i].name, State().inForce[i]);
    json.Close();
}
