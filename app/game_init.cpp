// InitGame (game_init.h): the start-up steps in their fixed order.
#include "app/game_init.h"

#include "ai/suport.h"
#include "app/device_setup.h"
#include "battle/battle.h"
#include "battle/camera.h"
#include "battle/player.h"
#include "engine/mesh_cache.h"
#include "engine/object_base.h"
#include "engine/object_list.h"
#include "engine/render_context.h"
#include "engine/scene_phase.h"
#include "engine/sound.h"
#include "garage/menu.h"
#include "platform/window/window.h"
#include "screens/mission_intro.h"
#include "screens/quit_dialog.h"
#include "screens/result.h"
#include "screens/settings_screen.h"
#include "screens/title.h"

#include <cstdio>
#include <filesystem>
#include <string>

HWND g_hWnd = nullptr;

namespace {

// The frame loop needs a device; there is no game to run without one.
bool StartDevice() {
    if (InitDevice(g_hWnd)) return true;
    std::fprintf(stderr, "velkaro: no graphics device could be created; the game cannot run\n");
    return false;
}

// A file the game cannot be played without: said in a box (on stderr in a headless run), naming it.
void ReportMissingEssential(const std::string& what, const char* path) {
    std::error_code ec;
    std::string shown = std::filesystem::absolute(path, ec).lexically_normal().string();
    std::string text = what + " " + (ec ? std::string(path) : shown) +
                       " is missing or damaged; the game cannot be played without it.";
    MessageBoxA(g_hWnd, text.c_str(), "Velkaro", MB_OK | MB_ICONERROR);
}

// Loaded here rather than at the first battle (it stays cached either way), so that a missing ground is
// found before anything is played or saved.
bool CheckTerrain() {
    CMeshData* terrain = GetMesh(g_RenderContext.Device, TERRAIN_MODEL_PATH);
    if (terrain && terrain->Mesh && terrain->Mesh->GetNumFaces() > 0) return true;
    ReportMissingEssential("The terrain model", TERRAIN_MODEL_PATH);
    return false;
}

void StartTitle() {
    g_TitlePhase = PHASE_START;
    InitTitle();
}

void GiveCameraTheWindow() {
    g_Camera.SetWindow(g_hWnd);
}

// The tank classes replace these plain objects; the order and the list places stay.
void CreateStandingTanks(CRenderContext* ctx) {
    CObjectBase* player = new CPlayer();
    AddObject(player);
    player->Init(ctx);
    for (int i = 1; i <= 3; ++i) {
        CObjectBase* support = new CSuport();
        AddObject(support);
        support->ListIndex = i;
        support->Init(ctx);
    }
}

} // namespace

bool InitGame() {
    if (!StartDevice() || !CheckTerrain()) return false;
    InitSound(g_hWnd);
    StartTitle();
    GiveCameraTheWindow();
    CreateStandingTanks(&g_RenderContext);
    return true;
}

void LoadStartUpFilesAhead() {
    LoadModelAhead(TERRAIN_MODEL_PATH, g_TextureFolder);
    // The folders in the order InitGame comes to them, then the garage's own and the first battle's HUD,
    // which the workers have long finished by the time the player leaves the title; a file nobody asks
    // for costs a worker, not the game.
    for (const char* folder :
         {"./data/image/Title/", "./data/image/Common/", "./data/image/Battle/Other/",
          "./data/xfile/Model/Tanks/", "./data/image/Battle/Effect/", "./data/xfile/Model/Garage/",
          "./data/xfile/Model/SkySphere/", "./data/image/Menu/", "./data/image/Battle/UI/"})
        LoadFolderAhead(folder, g_TextureFolder);
}

void ReleaseGame() {
    ReleaseTitle();
    ReleaseMenu();
    ReleaseMissionIntro();
    ReleaseBattle();
    ReleaseResult();
    ReleaseQuitDialog();
    ReleaseSettingsScreen();
    for (CObjectBase* object : g_ObjectList) delete object;
    g_ObjectList.clear();
}
