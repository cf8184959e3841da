// One battle frame drawn on the offscreen GL device with the real data: the mission as it stands after
// its first 200 updates, seen from the player's gunner view, drawn as the frame loop draws it (the
// player's tank, then the battle, effects and HUD included), ended with the read-back that waits for the
// rasteriser to finish.
// Reports ms per frame and the triangles the frame handed to GL.
//
// The same frame drawn back to back, each presented and the next begun at once as the game's loop does
// without a window, gives the steady pace instead: a threaded rasteriser may still be filling one frame
// while the next is set up, as far as the driver lets the two overlap. A change to when the backend
// hands its work over can make the one figure better and the other worse, so both are kept.
//
// The rasteriser's thread count is fixed when the driver starts, so the program runs itself once per
// count: with LP_NUM_THREADS unset it starts a copy of itself with one rasteriser thread (0: the driver
// draws on the calling thread), one with four, and one with four at render scale 2 (BENCH_RENDER_SCALE:
// the same frame drawn with 1280 × 960 pixels, as a machine without a graphics card would draw the sharp
// picture), passing its arguments on.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ai/suport.h"
#include "app/device_setup.h"
#include "battle/battle.h"
#include "battle/camera.h"
#include "battle/player.h"
#include "engine/object_list.h"
#include "engine/render_context.h"
#include "engine/scene_phase.h"
#include "engine/sound.h"
#include "platform/graphics/device.h"
#include "platform/graphics/display_choice.h"
#include "platform/sound/direct_sound.h"
#include "platform/window/window.h"

namespace {

// The whole render scale this copy draws at: BENCH_RENDER_SCALE, 1 (the authentic picture) when unset.
int BenchScale() {
    const char* scale = std::getenv("BENCH_RENDER_SCALE");
    const int whole = scale ? std::atoi(scale) : 1;
    return whole >= 1 && whole <= 4 ? whole : 1;
}

// A window of the scaled picture's size, whose device follows the choice of that scale.
IDirect3DDevice9* CreateBenchDevice() {
    const int scale = BenchScale();
    if (scale == 1) return CreateOffscreenDevice();
    DisplayChoice choice;
    choice.scale = RenderScale::Whole;
    choice.wholeScale = scale;
    Direct3DUseDisplay(choice);
    return CreateOffscreenDevice(OffscreenShape{640 * scale, 480 * scale, true});
}

void CreateTanks() {
    CPlayer* player = new CPlayer();
    AddObject(player);
    player->Init(&g_RenderContext);
    for (int i = 1; i <= 3; ++i) {
        CSuport* support = new CSuport();
        AddObject(support);
        support->ListIndex = i;
        support->Init(&g_RenderContext);
    }
    for (CObjectBase* tank : g_ObjectList) tank->PrepareBattle();
}

bool SetUpBattleOnce() {
    static bool ready = false;
    if (ready) return g_RenderContext.Device != nullptr;
    ready = true;
    WindowUseHeadless();
    SoundUseVirtualClock();
    InitSound(nullptr);
    g_RenderContext.Device = CreateBenchDevice();
    if (!g_RenderContext.Device) return false;
    SetFixedStates(g_RenderContext.Device);
    SetSunLight(g_RenderContext.Device); // the tanks are lit by it, as in the game
    CreateTanks();
    g_Battle.BattlePhase = PHASE_START;
    g_Battle.Init(&g_RenderContext);
    g_Camera.ResetForBattle();
    UpdateBattle(); // PHASE_START → PHASE_RUN
    for (int update = 0; update < 200; ++update) {
        UpdateBattle();
        for (int i = 0; i < 4; ++i) g_ObjectList[i]->UpdateTransform();
    }
    g_Camera.StartGunnerView();
    g_Camera.UpdateMouseLook();
    g_Camera.UpdateBattleView(g_ObjectList[0]);
    return true;
}

void DrawBattleFrame() {
    CRenderContext* ctx = &g_RenderContext;
    // The battle draws the effects only once it has been drawn 150 times; holding its count past that
    // makes every frame the same one, effects and all, as a running battle draws it.
    g_Battle.EffectsDelay = 1000;
    BeginSceneAndClear(ctx);
    SetProjectionAndView(ctx, g_Camera.Fov, &g_Camera.WorldMatrix);
    g_ObjectList[0]->Draw(ctx);
    g_Battle.Draw(ctx);
    EndSceneAndPresent(ctx);
}

void DrawBattleFrameAndWait(std::vector<std::uint32_t>& pixels) {
    DrawBattleFrame();
    g_RenderContext.Device->ReadBackBuffer(pixels);
}

bool Prepare(benchmark::State& state, std::vector<std::uint32_t>& pixels) {
    if (!SetUpBattleOnce()) {
        state.SkipWithError("no offscreen GL device");
        return false;
    }
    for (int warm = 0; warm < 5; ++warm) DrawBattleFrameAndWait(pixels); // programs built, textures resident
    return true;
}

// Processor time of the whole process, the rasteriser's threads included (the benchmark's own CPU
// column counts the calling thread alone).
double ProcessCpuMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto ms = [](const timeval& t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

void Report(benchmark::State& state, double cpuMsBefore) {
    const char* threads = std::getenv("LP_NUM_THREADS");
    state.SetLabel(std::string("rasteriser threads: ") + (std::atoi(threads) == 0 ? "1" : threads) +
                   ", render scale " + std::to_string(BenchScale()));
    state.counters["process_cpu_ms"] =
        state.iterations() > 0 ? (ProcessCpuMs() - cpuMsBefore) / double(state.iterations()) : 0.0;
    D3DDeviceCounters frame = g_RenderContext.Device->FrameCounters();
    state.counters["triangles"] = frame.triangles - frame.culledTriangles;
    state.counters["gl_draws"] = frame.glDraws;
}

void BM_BattleFrameGl(benchmark::State& state) {
    std::vector<std::uint32_t> pixels;
    if (!Prepare(state, pixels)) return;
    const double cpuMsBefore = ProcessCpuMs();
    for (auto _ : state) DrawBattleFrameAndWait(pixels);
    Report(state, cpuMsBefore);
}
BENCHMARK(BM_BattleFrameGl)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_BattleFramesBackToBackGl(benchmark::State& state) {
    std::vector<std::uint32_t> pixels;
    if (!Prepare(state, pixels)) return;
    const double cpuMsBefore = ProcessCpuMs();
    for (auto _ : state) DrawBattleFrame();
    // After the timed loop: the last frame's fill, so that what runs next starts with the rasteriser idle.
    g_RenderContext.Device->ReadBackBuffer(pixels);
    Report(state, cpuMsBefore);
}
BENCHMARK(BM_BattleFramesBackToBackGl)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

int RunWithThreads(const char* threads, const char* scale, char** argv) {
    pid_t child = fork();
    if (child == 0) {
        setenv("LP_NUM_THREADS", threads, 1);
        setenv("BENCH_RENDER_SCALE", scale, 1);
        execv("/proc/self/exe", argv);
        _exit(127);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) < 0) return 1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (!std::getenv("LP_NUM_THREADS")) {
        std::fflush(stdout);
        int one = RunWithThreads("0", "1", argv);
        int four = RunWithThreads("4", "1", argv);
        int scaled = RunWithThreads("4", "2", argv);
        return one != 0 ? one : four != 0 ? four : scaled;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
