// One garage frame as the sequencer runs it, on the null device with the real data: the garage's update,
// the camera's orbit, the player's tank, then the garage's draw (model, sky, menu pictures, the help line
// and the briefing's text through the game's font). Three states: the top menu with its frame in place and
// the highlight pulsing, the mission panel open with the briefing running on, and the hull upgrade panel
// open with every level mark, price and the points drawn.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "battle/camera.h"
#include "battle/player.h"
#include "engine/object_list.h"
#include "engine/render_context.h"
#include "engine/scene_phase.h"
#include "engine/sound.h"
#include "garage/hull_menu.h"
#include "garage/menu.h"
#include "platform/graphics/device.h"
#include "platform/graphics/font.h"
#include "platform/window/input.h"

namespace {

void SetUpOnce() {
    static bool ready = false;
    if (ready) return;
    ready = true;
    g_RenderContext.Device = CreateNullDevice();
    D3DXCreateFontA(g_RenderContext.Device, 0, 9, 500, 1, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                    DEFAULT_QUALITY, FF_SWISS | DEFAULT_PITCH, "ＭＳ Ｐゴシック", &g_RenderContext.Font);
    // No sound card for a measurement: the mixer still runs every buffer the garage plays.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    InitSound(nullptr);
    CPlayer* player = new CPlayer();
    AddObject(player);
    player->Init(&g_RenderContext);
}

void GarageFrame() {
    IDirect3DDevice9* device = g_RenderContext.Device;
    device->BeginScene();
    UpdateMenu();
    g_Camera.UpdateMenuOrbit();
    g_ObjectList[0]->Draw(&g_RenderContext);
    g_Menu.Draw(&g_RenderContext);
    device->EndScene();
}

void EnterGarage() {
    g_Menu.Init(&g_RenderContext);
    g_Menu.MenuPhase = PHASE_START;
    for (int frame = 0; frame < 120; ++frame) GarageFrame();
}

void Tap(int vk) {
    InputKeyEvent(vk, true);
    GarageFrame();
    InputKeyEvent(vk, false);
    GarageFrame();
}

void BM_GarageTopMenuFrame(benchmark::State& state) {
    SetUpOnce();
    EnterGarage();
    for (auto _ : state) GarageFrame();
}
BENCHMARK(BM_GarageTopMenuFrame)->Unit(benchmark::kMicrosecond);

void BM_GarageBriefingFrame(benchmark::State& state) {
    SetUpOnce();
    EnterGarage();
    Tap(VK_RETURN);
    // The frame slides away and the mission panel slides in; the arrow starts its run at 551.
    for (int frame = 0; frame < 600; ++frame) GarageFrame();
    for (auto _ : state) GarageFrame();
}
BENCHMARK(BM_GarageBriefingFrame)->Unit(benchmark::kMicrosecond);

void Wait(int frames) {
    for (int frame = 0; frame < frames; ++frame) GarageFrame();
}

void BM_GarageUpgradePanelFrame(benchmark::State& state) {
    SetUpOnce();
    EnterGarage();
    // Development, then its hull entry: each panel slides for 13 frames, and a key needs the gate open.
    Tap(VK_RIGHT);
    Tap(VK_RETURN);
    Wait(60);
    Tap(VK_DOWN);
    Wait(5);
    Tap(VK_RETURN);
    Wait(40);
    if (g_HullMenu.Y != PANEL_OPEN_Y) state.SkipWithError("the hull panel did not open");
    for (auto _ : state) GarageFrame();
}
BENCHMARK(BM_GarageUpgradePanelFrame)->Unit(benchmark::kMicrosecond);

} // namespace
