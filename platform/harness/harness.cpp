// The harness around the frame loop (harness.h): applies the command line, plays the script into the
// input state, writes screenshots and keeps the --stats figures.
#include "platform/harness/harness.h"

#include "platform/harness/internal/harness_stats.h"
#include "platform/harness/internal/input_recorder.h"
#include "platform/harness/internal/pad_names.h"
#include "platform/harness/internal/record_folder.h"
#include "platform/harness/internal/record_format.h"
#include "platform/window/input.h"
#include "platform/files/output_file.h"
#include "platform/harness/internal/screenshot_saver.h"
#include "platform/harness/internal/script_reader.h"
#include "platform/harness/internal/virtual_pad.h"
#include "platform/files/user_folder.h"
#include "platform/graphics/display_choice.h"
#include "platform/sound/direct_sound.h"
#include "platform/window/game_pad.h"
#include "platform/window/window.h"

#include <chrono>
#include <cstring>
#include <ctime>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>

namespace {

// Read before main runs, so that start-up includes everything the program does.
const auto g_programStart = std::chrono::steady_clock::now();

struct HarnessState {
    HarnessOptions options;
    std::vector<ScriptEvent> script;
    size_t nextEvent = 0;
    std::vector<int> tapsDown; // keys tapped in the frame that is running
    std::vector<int> padTapsDown; // the controller's buttons tapped in it
    bool padFailed = false;       // the script's controller could not be plugged in (said once)
    int framesDone = 0;
    double frameBegan = 0; // seconds since start
    double frameCpuBegan = 0; // process processor time, ms
    void (*observer)(int frame) = nullptr;
    const char* (*sceneNamer)() = nullptr;
    HarnessStats stats;
    bool fileFailed = false; // a screenshot or the sound capture could not be written
    std::unique_ptr<InputRecorder> recorder;   // --record FILE
    std::unique_ptr<InputRecorder> automatic; // the state folder's record
    std::optional<Record> replay;
    size_t nextCheck = 0;
    bool replayParted = false;
    std::string (*stateLine)(int frame) = nullptr;
};

HarnessState g_harness;
ScreenshotSaver g_playerShots;

std::string Absolute(const std::string& path) {
    if (path.empty()) return path;
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    return ec ? path : absolute.string();
}

void MakePathsAbsolute(HarnessOptions* o) {
    o->script = Absolute(o->script);
    o->record = Absolute(o->record);
    o->replay = Absolute(o->replay);
    o->trace = Absolute(o->trace);
    o->audioOut = Absolute(o->audioOut);
    for (HarnessScreenshot& shot : o->screenshots) shot.path = Absolute(shot.path);
}

// False when the sound capture cannot be written.
bool ApplyToLayer(const HarnessOptions& o) {
    if (o.headless) {
        WindowUseHeadless();
        WindowAnswerQuestionsWith(IDNO);
        SoundUseVirtualClock();
    }
    if (o.answer != 0) WindowAnswerQuestionsWith(o.answer);
    if (o.nullDevice) Direct3DUseNullBackend();
    if (o.width > 0) WindowUseStartSize(o.width, o.height);
    Direct3DUseDisplay(o.display);
    return true;
}

// Every output the command line names, with what it may be (output_file.h).
std::vector<std::pair<std::string, OutputKind>> Outputs(const HarnessOptions& o) {
    std::vector<std::pair<std::string, OutputKind>> outputs;
    if (!o.trace.empty()) outputs.emplace_back(o.trace, OutputKind::FILE_OR_PIPE);
    if (!o.audioOut.empty()) outputs.emplace_back(o.audioOut, OutputKind::FILE_ONLY);
    for (const HarnessScreenshot& shot : o.screenshots) outputs.emplace_back(shot.path, OutputKind::FILE_ONLY);
    if (!o.record.empty()) outputs.emplace_back(o.record, OutputKind::FILE_OR_PIPE);
    return outputs;
}

// A script's keys are physical keys, which the key map turns into what the game reads. A record holds
// what the game read (the virtual keys and the cursor's moves), so a replay feeds those as they are,
// whatever the settings of the run that plays it.
void KeyEvent(int code, bool down) {
    if (g_harness.replay)
        InputKeyEvent(InputVirtualKeyOfCode(code), down);
    else
        InputCodeEvent(code, down);
}

// The script's controller goes through SDL as a real one does; a machine where SDL cannot make one says
// so once, and the run goes on without it.
void ApplyPadEvent(const ScriptEvent& event) {
    std::string error;
    bool done = true;
    switch (event.verb) {
    case ScriptVerb::PAD_DOWN:
    case ScriptVerb::PAD_TAP:
        for (int button : event.keys) done = done && VirtualPadButton(button, true, &error);
        if (event.verb == ScriptVerb::PAD_TAP) g_harness.padTapsDown.push_back(event.keys.front());
        break;
    case ScriptVerb::PAD_UP:
        for (int button : event.keys) done = done && VirtualPadButton(button, false, &error);
        break;
    case ScriptVerb::PAD_AXIS:
        done = VirtualPadAxis(event.axis, event.value, &error);
        break;
    case ScriptVerb::PAD_CONNECT:
        done = VirtualPadConnect(&error);
        break;
    default:
        VirtualPadDisconnect();
        break;
    }
    if (!done && !g_harness.padFailed) std::fprintf(stderr, "velkaro: %s\n", error.c_str());
    if (!done) g_harness.padFailed = true;
}

void ApplyEvent(const ScriptEvent& event, HWND window) {
    switch (event.verb) {
    case ScriptVerb::DOWN:
    case ScriptVerb::TAP:
        for (int code : event.keys) KeyEvent(code, true);
        if (event.verb == ScriptVerb::TAP) g_harness.tapsDown.push_back(event.keys.front());
        break;
    case ScriptVerb::UP:
        for (int code : event.keys) KeyEvent(code, false);
        break;
    case ScriptVerb::MOUSE:
        if (g_harness.replay)
            InputCursorMotion(event.dx, event.dy);
        else
            InputMouseMotion(event.dx, event.dy);
        break;
    case ScriptVerb::CLOSE:
        WindowRequestClose(window);
        break;
    case ScriptVerb::TAKE:
        InputOfferPressedCode(event.keys.front());
        break;
    default:
        ApplyPadEvent(event);
        break;
    }
}

void ReleaseTaps() {
    for (int code : g_harness.tapsDown) KeyEvent(code, false);
    g_harness.tapsDown.clear();
    std::string error;
    for (int button : g_harness.padTapsDown) VirtualPadButton(button, false, &error);
    g_harness.padTapsDown.clear();
}

void WriteScreenshot(const std::string& path, IDirect3DDevice9* device) {
    std::vector<std::uint32_t> argb;
    int width = 0, height = 0;
    if (!device || !device->ReadPresentedPicture(argb, &width, &height)) {
        std::fprintf(stderr, "velkaro: no back buffer to write to %s\n", path.c_str());
        return;
    }
    std::string why;
    if (!WritePicturePng(path, argb, width, height, &why)) {
        std::fprintf(stderr, "velkaro: cannot write the screenshot %s: %s\n", path.c_str(), why.c_str());
        g_harness.fileFailed = true;
    }
}

// With --draw-shots-only, whether frame `frame` is drawn: it or the next one is a screenshot's.
bool ShotWanted(int frame) {
    for (const HarnessScreenshot& shot : g_harness.options.screenshots)
        if (shot.frame == frame || shot.frame == frame + 1) return true;
    return false;
}

void WriteScreenshotsOf(int frame, IDirect3DDevice9* device) {
    for (const HarnessScreenshot& shot : g_harness.options.screenshots)
        if (shot.frame == frame) WriteScreenshot(shot.path, device);
}

// The player's screenshot key: the frame just presented, copied now, written by the saver's thread.
void SavePlayerScreenshot(IDirect3DDevice9* device) {
    std::vector<std::uint32_t> argb;
    int width = 0, height = 0;
    if (!device || !device->ReadPresentedPicture(argb, &width, &height)) {
        std::fprintf(stderr, "velkaro: there is no picture to save as a screenshot\n");
        return;
    }
    std::string folder = UserDataFolder();
    if (folder.empty()) {
        std::fprintf(stderr, "velkaro: no folder for screenshots (neither XDG_DATA_HOME nor HOME is set)\n");
        return;
    }
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    g_playerShots.Save(folder + "screenshots/", local, std::move(argb), width, height);
}

double SecondsSinceStart() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - g_programStart).count();
}

// Every thread's time counts: a software rasteriser draws on threads of its own.
double ProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

// The record's input as the script of the run, its answer to the full-screen question for a window, and
// nothing from the keyboard or the mouse: the replay plays only what was recorded.
bool StartReplay(const HarnessOptions& o, std::string* error) {
    Record record;
    if (!ReadRecordFile(o.replay, HarnessVersion(), &record, error)) return false;
    g_harness.script = record.events;
    g_harness.replay = std::move(record);
    if (!o.headless && o.answer == 0) WindowAnswerQuestionsWith(g_harness.replay->start.fullScreen ? IDYES : IDNO);
    return true;
}

// Opened before the game begins, so that a --record FILE that cannot be written fails the run at once.
bool OpenRecordFile(const std::string& path) {
    std::string why;
    int fd = OpenOutput(path, OutputKind::FILE_OR_PIPE, &why);
    if (fd < 0) {
        std::fprintf(stderr, "velkaro: cannot write the record %s: %s\n", path.c_str(), why.c_str());
        return false;
    }
    g_harness.recorder = std::make_unique<InputRecorder>(fd, path);
    return true;
}

void OpenAutomaticRecord() {
    std::string folder = UserStateFolder();
    if (folder.empty()) {
        std::fprintf(stderr, "velkaro: neither XDG_STATE_HOME nor HOME is set; this game is not recorded\n");
        return;
    }
    folder += "replays";
    std::string path, error;
    int fd = CreateAutomaticRecord(folder, std::time(nullptr), &path, &error);
    if (fd < 0) {
        std::fprintf(stderr, "velkaro: %s; this game is not recorded\n", error.c_str());
        return;
    }
    PruneAutomaticRecords(folder, KEPT_RECORDS);
    g_harness.automatic = std::make_unique<InputRecorder>(fd, path);
}

template <typename Work>
void ForEachRecorder(Work work) {
    if (g_harness.recorder) work(*g_harness.recorder);
    if (g_harness.automatic) work(*g_harness.automatic);
}

void RecordKey(int vk, bool down) {
    ForEachRecorder([&](InputRecorder& r) { r.Key(g_harness.framesDone + 1, vk, down); });
}

void RecordCursor(int dx, int dy) {
    ForEachRecorder([&](InputRecorder& r) { r.CursorMoved(g_harness.framesDone + 1, dx, dy); });
}

// A key a binding took may be one the game reads as no key of its own (Space), so no key line shows it.
void RecordTaken(int code) {
    ForEachRecorder([&](InputRecorder& r) { r.Taken(g_harness.framesDone + 1, InputCodeName(code)); });
}

// The controller as the game read it, in the script's own words, so a replay plays it through the
// harness's controller.
void RecordPad(PadChange change, int index, int value) {
    std::string line = "pad ";
    switch (change) {
    case PadChange::CONNECTED:
        line += "connect";
        break;
    case PadChange::DISCONNECTED:
        line += "disconnect";
        break;
    case PadChange::BUTTON: {
        const char* name = PadNameOf(PAD_BUTTONS, index);
        if (!name) return; // a button the game never reads
        line += std::string(value ? "down " : "up ") + name;
        break;
    }
    case PadChange::AXIS:
        line += std::string("axis ") + PadNameOf(PAD_AXES, index) + " " + std::to_string(value);
        break;
    }
    ForEachRecorder([&](InputRecorder& r) { r.Pad(g_harness.framesDone + 1, line); });
}

std::string StateLineOf(int frame) {
    return g_harness.stateLine ? g_harness.stateLine(frame) : std::string();
}

std::string JoinedNames(const std::vector<std::string>& names) {
    std::string joined;
    for (const std::string& name : names) joined += (joined.empty() ? "" : ", ") + name;
    return joined;
}

// At a frame the record checked: the replay's state against the record's, and the first difference said
// and the run ended.
void CheckReplay(int frame, const std::string& state, HWND window) {
    const Record& record = *g_harness.replay;
    auto& next = g_harness.nextCheck;
    while (next < record.checks.size() && record.checks[next].frame < frame) ++next;
    if (next == record.checks.size() || record.checks[next].frame != frame) return;
    std::vector<std::string> differing = DifferingParts(record.checks[next].parts, StatePartsOf(state));
    ++next;
    if (differing.empty()) return;
    std::string agreed = next >= 2 ? "it still agreed at frame " + std::to_string(record.checks[next - 2].frame)
                                   : "the first check";
    std::fprintf(stderr,
                 "velkaro: the replay parts from its record by frame %d (%s): %s %s not as recorded "
                 "(the record was made by %s)\n",
                 frame, agreed.c_str(), JoinedNames(differing).c_str(), differing.size() == 1 ? "is" : "are",
                 record.madeBy.c_str());
    g_harness.replayParted = true;
    WindowRequestClose(window);
}

// The recorder's and the replay's work after a frame; the state line is made only for a frame checked.
void RecordAndCheck(int frame, HWND window) {
    bool checked = InputRecorder::ChecksAt(frame) && g_harness.stateLine;
    std::string state = checked ? StateLineOf(frame) : std::string();
    ForEachRecorder([&](InputRecorder& r) { r.FrameFinished(frame, checked ? &state : nullptr); });
    if (!g_harness.replay) return;
    if (checked) CheckReplay(frame, state, window);
    // A record that never closed (its game was killed) ends where it stops.
    if (frame >= g_harness.replay->lastFrame) WindowRequestClose(window);
}

} // namespace

int HarnessStart(int argc, char** argv) {
    auto observer = g_harness.observer;
    auto sceneNamer = g_harness.sceneNamer;
    auto stateLine = g_harness.stateLine;
    InputListenWith(nullptr, nullptr, nullptr);
    PadListenWith(nullptr);
    g_harness = HarnessState{};
    g_harness.observer = observer;
    g_harness.sceneNamer = sceneNamer;
    g_harness.stateLine = stateLine;
    std::string error;
    if (!ParseHarnessOptions(argc, argv, &g_harness.options, &error)) {
        std::fprintf(stderr, "velkaro: %s\n%s", error.c_str(), HarnessUsage());
        return 2;
    }
    if (g_harness.options.help) {
        std::fputs(HarnessUsage(), stdout);
        return 0;
    }
    if (g_harness.options.version) {
        std::printf("%s\n", HarnessVersion());
        return 0;
    }
    MakePathsAbsolute(&g_harness.options);
    if (!g_harness.options.script.empty() &&
        !ReadScriptFile(g_harness.options.script, &g_harness.script, &error)) {
        std::fprintf(stderr, "velkaro: %s\n", error.c_str());
        return 2;
    }
    if (!ApplyToLayer(g_harness.options)) return 2;
    const HarnessOptions& o = g_harness.options;
    WindowIgnoreDeviceInput(!o.replay.empty());
    if (!o.replay.empty() && !StartReplay(o, &error)) {
        std::fprintf(stderr, "velkaro: %s\n", error.c_str());
        return 2;
    }
    return -1;
}

void HarnessBeginRecord(const RecordStart& start) {
    if (!g_harness.replay && !g_harness.options.noRecord) OpenAutomaticRecord();
    if (!g_harness.recorder && !g_harness.automatic) return;
    const std::string header = RecordHeader(start, HarnessVersion());
    ForEachRecorder([&](InputRecorder& r) { r.Begin(header); });
    InputListenWith(RecordKey, RecordCursor, RecordTaken);
    PadListenWith(RecordPad);
}

const RecordStart* HarnessReplayStart() {
    return g_harness.replay ? &g_harness.replay->start : nullptr;
}

void HarnessSetStateLine(std::string (*line)(int frame)) {
    g_harness.stateLine = line;
}

bool HarnessReplayParted() {
    return g_harness.replayParted;
}

const HarnessOptions& HarnessOptionsInUse() {
    return g_harness.options;
}

void HarnessPrepareFrame(HWND window) {
    g_harness.frameBegan = SecondsSinceStart();
    if (g_harness.options.stats) g_harness.frameCpuBegan = ProcessCpuMs();
    int frame = g_harness.framesDone + 1;
    auto& script = g_harness.script;
    while (g_harness.nextEvent < script.size() && script[g_harness.nextEvent].frame <= frame)
        ApplyEvent(script[g_harness.nextEvent++], window);
}

void HarnessFinishFrame(HWND window, IDirect3DDevice9* device) {
    int frame = ++g_harness.framesDone;
    InputFrameEnded();
    ReleaseTaps();
    WriteScreenshotsOf(frame, device);
    if (WindowTakeScreenshotRequest()) SavePlayerScreenshot(device);
    if (g_harness.options.stats && device)
        g_harness.stats.Record(device->FrameCounters(), g_harness.frameBegan, SecondsSinceStart(),
                               g_harness.sceneNamer ? g_harness.sceneNamer() : "",
                               ProcessCpuMs() - g_harness.frameCpuBegan);
    if (g_harness.observer) g_harness.observer(frame);
    RecordAndCheck(frame, window);
    if (g_harness.options.drawShotsOnly && device) DeviceSetDrawing(device, ShotWanted(frame + 1));
    if (frame == g_harness.options.frames) WindowRequestClose(window);
}

bool HarnessFinish() {
    for (const HarnessScreenshot& shot : g_harness.options.screenshots)
        if (shot.frame > g_harness.framesDone)
            std::fprintf(stderr, "velkaro: the run ended before frame %d; %s was not written\n", shot.frame,
                         shot.path.c_str());
    g_playerShots.Finish();
    if (g_harness.options.stats) std::fputs(g_harness.stats.Summary().c_str(), stderr);
    std::string why;
    if (!g_harness.options.audioOut.empty() && !SoundFinishCapture(&why)) {
        std::fprintf(stderr, "velkaro: cannot write the sound to %s: %s\n", g_harness.options.audioOut.c_str(),
                     why.c_str());
        g_harness.fileFailed = true;
    }
    InputListenWith(nullptr, nullptr, nullptr);
    PadListenWith(nullptr);
    // The automatic record has said what went wrong; only the one asked for fails the run.
    if (g_harness.recorder && !g_harness.recorder->End(g_harness.framesDone + 1)) g_harness.fileFailed = true;
    if (g_harness.automatic) g_harness.automatic->End(g_harness.framesDone + 1);
    g_harness.recorder.reset();
    g_harness.automatic.reset();
    return !g_harness.fileFailed;
}

bool HarnessOpenOutputs(bool (*mustNotWrite)(const std::string& path)) {
    for (const auto& [path, kind] : Outputs(g_harness.options)) {
        std::string why = OutputRefusal(path, kind);
        if (why.empty() && mustNotWrite && mustNotWrite(path)) why = "it is the player's progress";
        if (!why.empty()) {
            std::fprintf(stderr, "velkaro: will not write %s: %s\n", path.c_str(), why.c_str());
            return false;
        }
    }
    const std::string& audio = g_harness.options.audioOut;
    std::string why;
    if (!audio.empty() && !SoundCaptureTo(audio.c_str(), &why)) {
        std::fprintf(stderr, "velkaro: cannot write the sound to %s: %s\n", audio.c_str(), why.c_str());
        return false;
    }
    return g_harness.options.record.empty() || OpenRecordFile(g_harness.options.record);
}

void HarnessSetFrameObserver(void (*observer)(int frame)) {
    g_harness.observer = observer;
}

void HarnessSetSceneNamer(const char* (*namer)()) {
    g_harness.sceneNamer = namer;
}

int HarnessFrameCount() {
    return g_harness.framesDone;
}
