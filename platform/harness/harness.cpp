// The harness around the frame loop (harness.h): applies the command line, plays the script into the
// input state, writes screenshots and keeps the --stats figures.
#include "platform/harness/harness.h"

#include "platform/harness/internal/harness_stats.h"
#include "platform/window/input.h"
#include "platform/files/output_file.h"
#include "platform/harness/internal/screenshot_saver.h"
#include "platform/harness/internal/script_reader.h"
#include "platform/files/user_folder.h"
#include "platform/graphics/display_choice.h"
#include "platform/sound/direct_sound.h"
#include "platform/window/window.h"

#include <chrono>
#include <ctime>
#include <cstdio>
#include <filesystem>

namespace {

// Read before main runs, so that start-up includes everything the program does.
const auto g_programStart = std::chrono::steady_clock::now();

struct HarnessState {
    HarnessOptions options;
    std::vector<ScriptEvent> script;
    size_t nextEvent = 0;
    std::vector<int> tapsDown; // keys tapped in the frame that is running
    int framesDone = 0;
    double frameBegan = 0; // seconds since start
    double frameCpuBegan = 0; // process processor time, ms
    void (*observer)(int frame) = nullptr;
    const char* (*sceneNamer)() = nullptr;
    HarnessStats stats;
    bool fileFailed = false; // a screenshot or the sound capture could not be written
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
    return outputs;
}

void ApplyEvent(const ScriptEvent& event, HWND window) {
    switch (event.verb) {
    case ScriptVerb::DOWN:
    case ScriptVerb::TAP:
        for (int vk : event.keys) InputKeyEvent(vk, true);
        if (event.verb == ScriptVerb::TAP) g_harness.tapsDown.push_back(event.keys.front());
        break;
    case ScriptVerb::UP:
        for (int vk : event.keys) InputKeyEvent(vk, false);
        break;
    case ScriptVerb::MOUSE:
        InputMouseMotion(event.dx, event.dy);
        break;
    case ScriptVerb::CLOSE:
        WindowRequestClose(window);
        break;
    }
}

void ReleaseTaps() {
    for (int vk : g_harness.tapsDown) InputKeyEvent(vk, false);
    g_harness.tapsDown.clear();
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

} // namespace

int HarnessStart(int argc, char** argv) {
    auto observer = g_harness.observer;
    auto sceneNamer = g_harness.sceneNamer;
    g_harness = HarnessState{};
    g_harness.observer = observer;
    g_harness.sceneNamer = sceneNamer;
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
    return -1;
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
    return true;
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
