// The garage scene (menu.h): CMenu's Init, UpdateMenu, Draw and ReleaseMenu, step by step.
#include "garage/menu.h"

#include <string>

#include "engine/game_texts.h"
#include "engine/mesh_cache.h"
#include "engine/object_list.h"
#include "engine/picture.h"
#include "engine/render_context.h"
#include "engine/scene_phase.h"
#include "garage/develop_panels.h"
#include "garage/menu_gate.h"
#include "garage/menu_records.h"
#include "engine/menu_sound.h"
#include "garage/menu_sprite.h"
#include "garage/panel_keys.h"
#include "garage/mission_panels.h"
#include "platform/graphics/font.h"
#include "platform/window/input.h"

// Runs the garage scene as a state machine kept in g_Menu and the global menu records. CMenu::Init
// loads the resources and sets the starting places; UpdateMenu then takes each frame through
// leaving the top menu, the panels, the slides, the fade and the keys, and CMenu::Draw paints from
// back to front. MenuState picks the active layer, ItemChosen marks an Enter still being carried
// out, and g_MissionFlags and g_DevelopFlags bring back the panels' answers. ReleaseMenu has to
// run before a second Init, which overwrites the side bars' and the caption's sprite and texture
// pointers.
CMenu g_Menu;

namespace {

constexpr int ITEM_MISSION = 0;
// Sizes HIGHLIGHT_PLACE and bounds the arrows' wrap. A third item would also need its own case in
// LeaveTopMenu, which sends everything but ITEM_MISSION to MENU_DEVELOP.
constexpr int ITEM_COUNT = 2;

constexpr float SHUTTER_STEP = 8;
constexpr float SHUTTER_OPEN_X = -320;
constexpr float SIDE_STEP = 5;
// The 420 pixels between MENU_FRAME_HIDDEN_Y and MENU_FRAME_OPEN_Y are 28 whole steps, so the
// frame lands exactly on either end; the tests that stop it do not clamp.
constexpr float FRAME_STEP = 15;
constexpr float FRAME_X = 200;
constexpr float CAPTION_X = 30;
constexpr float CAPTION_Y = 325;
constexpr int CAPTION_HEIGHT = 80;

constexpr std::int32_t BGM_FADE_STEP = 100;
constexpr std::int32_t BGM_SILENT = -10000;
// Divides 255 evenly, so Alpha ends exactly on FADE_BLACK; FadeOutForMission does not clamp it.
constexpr std::int32_t FADE_STEP = 3;
constexpr std::int32_t FADE_BLACK = 255;

constexpr float HELP_START_X = 640;
constexpr float HELP_WRAP_BELOW = -500;
constexpr int HELP_TOP = 437;

struct CHighlightPlace {
    RECT SourceRect;
    float X;
    float Y;
};
// The menuakarui sheet: item 0's highlight in its top row, item 1's wider one in its bottom row.
constexpr CHighlightPlace HIGHLIGHT_PLACE[ITEM_COUNT] = {
    {{0, 0, 67, 34}, 246.1f, 43.2f},
    {{0, 34, 126, 69}, 347, 43},
};

const char* HelpText() {
    return GameTextCp932("garage.help").c_str();
}

void InitSideBars(CRenderContext* ctx) {
    g_MenuSide.BarX[0] = -45;
    g_MenuSide.BarX[1] = 640;
    g_MenuSide.SourceRect = {0, 0, 45, 480};
    g_MenuSide.Sprite = CreatePictureSprite(ctx->Device);
    g_MenuSide.Texture = LoadPicture(ctx->Device, PICTURE_MENU_SIDE, 45, 480);
}

void InitCaption(CRenderContext* ctx) {
    // The sheet is loaded 320 high, room for four rows of 80; ShowTopMenu moves this window to the
    // item's row.
    g_MenuCaption.SourceRect = {0, 0, 640, CAPTION_HEIGHT};
    g_MenuCaption.Sprite = CreatePictureSprite(ctx->Device);
    g_MenuCaption.Texture = LoadPicture(ctx->Device, PICTURE_MENU_CAPTION, 640, 320);
}

// While the frame slides away after Enter the layer is MENU_RETURN; once it is gone, the chosen item's.
void LeaveTopMenu() {
    if (g_MenuFrame.Y > MENU_FRAME_HIDDEN_Y) {
        g_MenuFrame.Y -= FRAME_STEP;
        // MENU_RETURN also lets both panel sides take their closing step meanwhile, and keeps
        // HandleTopMenuKeys from changing the item before it is read below.
        g_Menu.MenuState = MENU_RETURN;
    } else {
        g_Menu.MenuState = g_MenuCursor.Item == ITEM_MISSION ? MENU_MISSION : MENU_DEVELOP;
        // While this was 1, OpenAndSlide left the frame alone; otherwise it would give back the 15
        // pixels just taken off.
        g_Menu.ItemChosen = 0;
    }
}

void ShowTopMenu() {
    const int item = g_MenuCursor.Item;
    g_Menu.MenuState = MENU_TOP;
    g_MenuCursor.SourceRect = HIGHLIGHT_PLACE[item].SourceRect;
    g_MenuCursor.Pulse();
    g_MenuCaption.SourceRect = {0, CAPTION_HEIGHT * item, 640, CAPTION_HEIGHT * item + CAPTION_HEIGHT};
}

// The shutter opens first; only then do the side bars and the frame slide in, together.
void OpenAndSlide() {
    if (g_MenuShutter.HalfX[0] > SHUTTER_OPEN_X) {
        g_MenuShutter.HalfX[0] -= SHUTTER_STEP;
        g_MenuShutter.HalfX[1] += SHUTTER_STEP;
        return;
    }
    // Nine steps bring the bars to 0 and 595, where they stay whatever the layer.
    if (g_MenuSide.BarX[0] < 0) {
        g_MenuSide.BarX[0] += SIDE_STEP;
        g_MenuSide.BarX[1] -= SIDE_STEP;
    }
    const bool topLayer = g_Menu.MenuState == MENU_TOP || g_Menu.MenuState == MENU_RETURN;
    if (!topLayer || g_Menu.ItemChosen != 0) return;
    if (g_MenuFrame.Y < MENU_FRAME_OPEN_Y)
        g_MenuFrame.Y += FRAME_STEP;
    else
        ShowTopMenu();
}

// The music fades by 100 a frame and the screen goes black in 85 frames; the 86th ends the scene.
void FadeOutForMission() {
    // The fade lasts 86 updates, so the volume ends at −8600, above the floor. UpdateMenu hands
    // the new value to Play in the next update.
    if (g_Menu.BgmVolume > BGM_SILENT) g_Menu.BgmVolume -= BGM_FADE_STEP;
    // Called every frame, it plays the sound once and would only restart it after it ended.
    g_Menu.StartSound->Play(0, 0);
    if (g_MenuFade.Alpha < FADE_BLACK)
        g_MenuFade.Alpha += FADE_STEP;
    else
        g_Menu.MenuPhase = PHASE_END;
}

// VK_BACK returns from a panel to the top menu, unless the confirmation or a development sub-panel is
// open: those take VK_BACK themselves, and the gate stays shut until they have closed.
void HandleBack() {
    if (g_MissionFlags.Busy || g_DevelopFlags.Busy) {
        // The VK_BACK that closes the confirmation has already cleared Busy when this function
        // runs. The counter held at 0 until then keeps the same press from leaving the mission
        // panel too.
        g_Menu.KeyCounter = 0;
        return;
    }
    if (GetAsyncKeyState(VK_BACK) != 0 && g_Menu.MenuState != MENU_TOP) {
        if (g_Menu.KeyCounter > 2) {
            PlayMenuSound(*g_Menu.DecideSound);
            // Also cancels an Enter whose slide is still running: the frame turns round and comes
            // back in.
            g_Menu.ItemChosen = 0;
            g_Menu.MenuState = MENU_RETURN;
        }
        // 1 and not 0, because this path skips the increment below; two updates with the key up
        // bring the counter to 3, and VK_BACK acts again.
        g_Menu.KeyCounter = 1;
        return;
    }
    g_Menu.KeyCounter += 1;
}

// An arrow acts on the frame it goes down; `held` follows the key.
bool ArrowPressed(int vk, BYTE& held) {
    const bool down = GetAsyncKeyState(vk) != 0;
    const bool pressed = down && held == 0;
    held = down ? 1 : 0;
    return pressed;
}

// Comes after HandleBack, which has already counted this update. Enter uses the shared counter,
// while the arrows have their own held flags and neither wait for the gate nor reset it.
void HandleTopMenuKeys() {
    if (GateKey(VK_RETURN, g_Menu.KeyCounter)) {
        PlayMenuSound(*g_Menu.DecideSound);
        g_Menu.ItemChosen = 1;
    }
    if (ArrowPressed(VK_LEFT, g_Menu.LeftHeld)) {
        PlayMenuSound(*g_Menu.MoveSound);
        g_MenuCursor.Item = g_MenuCursor.Item == 0 ? ITEM_COUNT - 1 : g_MenuCursor.Item - 1;
    }
    if (ArrowPressed(VK_RIGHT, g_Menu.RightHeld)) {
        PlayMenuSound(*g_Menu.MoveSound);
        g_MenuCursor.Item = g_MenuCursor.Item == ITEM_COUNT - 1 ? 0 : g_MenuCursor.Item + 1;
    }
}

void DrawSideBars() {
    if (g_MenuSide.Sprite == nullptr) return;
    g_MenuSide.Sprite->Begin(0);
    DrawPictureAt(g_MenuSide.Sprite, g_MenuSide.Texture, g_MenuSide.SourceRect, g_MenuSide.BarX[0], 0);
    DrawPictureAt(g_MenuSide.Sprite, g_MenuSide.Texture, g_MenuSide.SourceRect, g_MenuSide.BarX[1], 0);
    g_MenuSide.Sprite->End();
}

// One pixel a frame from the right edge to the left; it starts again every 1141 frames. Not shown in the
// development menus, and it comes back from the right edge when they are left.
void DrawHelpLine(CRenderContext* ctx) {
    if (g_Menu.MenuState == MENU_DEVELOP) {
        g_Menu.HelpX = HELP_START_X;
        return;
    }
    // Moved here and not in UpdateMenu, so the speed follows the draw calls; it moves on even
    // without a font.
    g_Menu.HelpX -= 1;
    if (g_Menu.HelpX < HELP_WRAP_BELOW) g_Menu.HelpX = HELP_START_X;
    if (ctx->Font == nullptr) return;
    RECT rect = {static_cast<LONG>(g_Menu.HelpX), HELP_TOP, 640, 480};
    ctx->Font->DrawTextA(nullptr, HelpText(), -1, &rect, DT_LEFT | DT_TOP, MENU_WHITE);
}

} // namespace

// The sound objects exist from construction on, so Init and ReleaseMenu can call through them
// without a null test.
CMenu::CMenu() : MenuPhase(PHASE_START), MenuState(MENU_TOP) {
    Bgm = std::make_unique<CSound>();
    DecideSound = std::make_unique<CSound>();
    MoveSound = std::make_unique<CSound>();
    StartSound = std::make_unique<CSound>();
}

CMenu::~CMenu() = default;

void CMenu::Init(CRenderContext* ctx) {
    KeyCounter = 0;
    MenuState = MENU_TOP;
    LeftHeld = 1;
    RightHeld = 1;
    ItemChosen = 0;
    HelpX = HELP_START_X;
    // The meshes come from GetMesh and are not among the things ReleaseMenu releases.
    g_MenuMap.Mesh = GetMesh(ctx->Device, MENU_MAP_MESH);
    g_MenuSky.Mesh = GetMesh(ctx->Device, MENU_SKY_MESH);
    InitSideBars(ctx);
    g_MenuFrame.Init(ctx, PICTURE_MENU_FRAME, 420, 133, MENU_FRAME_HIDDEN_Y);
    g_MenuCursor.Init(ctx, PICTURE_MENU_CURSOR, 202, 69, HIGHLIGHT_PLACE[ITEM_MISSION].SourceRect);
    g_MenuShade.Init(ctx);
    InitCaption(ctx);
    InitMissionPanels(ctx);
    InitDevelopPanels(ctx);
    g_MenuShutter.Init(ctx);
    g_MenuShutter.HalfX[0] = 0;
    g_MenuShutter.HalfX[1] = 320;
    g_MenuFade.Init(ctx);
    g_MenuFade.Alpha = 0;
    Bgm->Load("./data/sound/BGM/Menu.wav");
    DecideSound->Load(SOUND_DECIDE);
    MoveSound->Load(SOUND_MENU_MOVE);
    StartSound->Load("./data/sound/SE/MissionStart.wav");
}

int UpdateMenu() {
    if (g_Menu.MenuPhase == PHASE_IDLE) {
        ReleaseMenu();
        return PHASE_IDLE;
    }
    if (g_Menu.MenuPhase == PHASE_START) {
        g_Menu.MenuPhase = PHASE_RUN;
        g_Menu.BgmVolume = 0;
    }
    g_Menu.Bgm->Play(DSBPLAY_LOOPING, g_Menu.BgmVolume);
    // Before the panels, so in the update that ends the slide MenuState already names the chosen
    // layer and its panel is updated at once.
    if (g_Menu.ItemChosen == 1) LeaveTopMenu();
    if (g_Menu.MenuState == MENU_MISSION || g_Menu.MenuState == MENU_RETURN)
        UpdateMissionPanels(g_Menu.MenuState);
    if (g_Menu.MenuState == MENU_DEVELOP || g_Menu.MenuState == MENU_RETURN)
        UpdateDevelopPanels(g_Menu.MenuState);
    OpenAndSlide();
    // UpdateMissionPanels has just set Start, so the fade takes its first step in the confirming
    // update.
    if (g_MissionFlags.Start == 1) FadeOutForMission();
    HandleBack();
    if (g_Menu.MenuState == MENU_TOP) HandleTopMenuKeys();
    return g_Menu.MenuPhase;
}

void CMenu::Draw(CRenderContext* ctx) {
    IDirect3DDevice9* device = ctx->Device;
    device->SetRenderState(D3DRS_LIGHTING, TRUE);
    g_MenuMap.CObjectBase::Draw(ctx);
    device->SetRenderState(D3DRS_LIGHTING, FALSE);
    g_MenuSky.CObjectBase::Draw(ctx);
    device->SetRenderState(D3DRS_LIGHTING, TRUE);
    DrawSideBars();
    // Relies on the enum's values: MENU_TOP is 3 and MENU_RETURN 4, so the frame also shows while
    // it slides.
    if (MenuState >= MENU_TOP) {
        g_MenuFrame.Draw(FRAME_X);
        // The highlight's place is fixed and does not follow the frame's Y, so it is left out
        // while MENU_RETURN moves the frame.
        if (MenuState == MENU_TOP) {
            const CHighlightPlace& place = HIGHLIGHT_PLACE[g_MenuCursor.Item];
            g_MenuCursor.Draw(place.X, place.Y);
        }
    }
    if (MenuState == MENU_MISSION || MenuState >= MENU_TOP) g_MenuShade.Draw(ctx);
    if (MenuState >= MENU_TOP)
        DrawPictureBatch(g_MenuCaption.Sprite, g_MenuCaption.Texture, g_MenuCaption.SourceRect, CAPTION_X,
                         CAPTION_Y);
    DrawMissionPanels(ctx);
    DrawDevelopPanels(ctx);
    DrawHelpLine(ctx);
    // Last, so that the shutter and then the fade cover everything drawn before them.
    g_MenuShutter.Draw(ctx);
    g_MenuFade.Draw();
}

void ReleaseMenu() {
    RemoveFirstRemoved();
    ReleasePicture(g_MenuSide.Texture);
    ReleasePicture(g_MenuSide.Sprite);
    g_MenuFrame.Release();
    g_MenuCursor.Release();
    g_MenuShade.Release();
    ReleasePicture(g_MenuCaption.Texture);
    ReleasePicture(g_MenuCaption.Sprite);
    ReleaseMissionPanels();
    ReleaseDevelopPanels();
    g_MenuShutter.Release();
    g_MenuFade.Release();
    // The CSound objects themselves stay, ready for the next Init to load into.
    g_Menu.Bgm->Release();
    g_Menu.DecideSound->Release();
    g_Menu.MoveSound->Release();
    g_Menu.StartSound->Release();
}

void WriteMenuTrace(CJsonLine& json) {
    json.Open("garage");
    json.Int("itemChosen", g_Menu.ItemChosen);
    json.Int("keyCounter", g_Menu.KeyCounter);
    json.Int("item", g_MenuCursor.Item);
    json.Int("cursorAlpha", g_MenuCursor.Alpha);
    json.Float("frameY", g_MenuFrame.Y);
    // One of each pair is enough: the shutter halves and the side bars move by equal steps in
    // opposite directions.
    json.Float("shutter", g_MenuShutter.HalfX[0]);
    json.Float("sideX", g_MenuSide.BarX[0]);
    json.Float("helpX", g_Menu.HelpX);
    json.Int("bgmVolume", g_Menu.BgmVolume);
    json.Int("fade", g_MenuFade.Alpha);
    WriteMissionTrace(json);
    WriteDevelopTrace(json);
    json.Close();
}
