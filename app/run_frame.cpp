// RunFrame and BeginGarage (run_frame.h): the order of everything in a frame is fixed here and
// nowhere else.
#include "app/run_frame.h"

#include "app/device_setup.h"
#include "app/game_init.h"
#include "app/pad_link.h"
#include "engine/render_context.h"
#include "engine/scene_phase.h"
#include "battle/battle.h"
#include "battle/camera.h"
#include "engine/object_list.h"
#include "engine/screen_fade.h"
#include "engine/shutter.h"
#include "garage/menu.h"
#include "platform/window/input.h"
#include "platform/window/window.h"
#include "screens/mission_intro.h"
#include "screens/quit_dialog.h"
#include "screens/result.h"
#include "screens/settings_screen.h"
#include "screens/title.h"

BYTE g_InGame = 0;
BYTE g_QuitDialogOpen = 0;
BYTE g_ReturnToTitle = 0;
BYTE g_EscHeld = 0;

namespace {

// The player's tank and the three support tanks are elements 0 to 3 for the whole run.
constexpr int FIRST_FOUR_TANKS = 4;

CRenderContext* Ctx() {
    return &g_RenderContext;
}
CObjectBase* Player() {
    return g_ObjectList[0];
}

} // namespace

const char* RunningSceneName() {
    if (g_TitlePhase != PHASE_IDLE) return "title";
    if (g_Menu.MenuPhase != PHASE_IDLE) return "garage";
    if (g_IntroPhase != PHASE_IDLE) return "intro";
    if (g_Battle.BattlePhase != PHASE_IDLE) return "battle";
    return "result";
}

namespace {

void RunTransitions() {
    if (g_TitlePhase == PHASE_END) {
        BeginGarage();
        g_TitlePhase = PHASE_IDLE;
    }
    if (g_Menu.MenuPhase == PHASE_END) {
        g_Battle.BattlePhase = PHASE_START;
        g_Battle.Init(Ctx());
        g_IntroPhase = PHASE_START;
        InitMissionIntro();
        g_Camera.ResetForBattle();
        g_Menu.MenuPhase = PHASE_IDLE;
    }
    if (g_IntroPhase == PHASE_END) {
        g_Camera.StartGunnerView();
        g_IntroPhase = PHASE_IDLE;
    }
    if (g_Battle.BattlePhase == PHASE_END) {
        Player()->Reset(Ctx());
        g_ResultPhase = PHASE_START;
        InitResult();
        g_Battle.BattlePhase = PHASE_IDLE;
    }
    if (g_ResultPhase == PHASE_END) {
        // The garage takes over at once, so the result never sees an idle update to release in; its
        // pictures and its music (which would play on over the garage) go here.
        ReleaseResult();
        g_Menu.Init(Ctx());
        g_Menu.MenuPhase = PHASE_START;
        g_ResultPhase = PHASE_IDLE;
    }
    if (g_ReturnToTitle == 1) {
        ReleaseMenu();
        ReleaseMissionIntro();
        ReleaseBattle();
        ReleaseResult();
        ReleaseQuitDialog();
        g_TitlePhase = PHASE_START;
        InitTitle();
        g_ReturnToTitle = 0;
        g_QuitDialogOpen = 0;
    }
}

void TakeQuitAnswer() {
    const int answer = QuitDialogAnswer();
    if (answer == QUIT_YES)
        g_ReturnToTitle = 1;
    else if (answer == QUIT_NO) {
        g_QuitDialogOpen = 0;
        // The Enter that answered is still down: the garage's own question must not read it too.
        HoldDownKeysUntilReleased();
        // The mouse moved while the dialog was open is no aim of the player's.
        g_Camera.ReanchorCursor();
    }
}

void RunIntroFrame() {
    UpdateBattleIntro();
    for (int i = 0; i < FIRST_FOUR_TANKS; ++i) g_ObjectList[i]->UpdateTransform();
    g_Camera.UpdateIntroView(Player());
}

// The first update reads the phase; the second runs with the aim the mouse look has just given.
void RunBattleFrame() {
    if (UpdateBattle() == PHASE_IDLE) {
        UpdateResult();
        return;
    }
    g_Camera.UpdateMouseLook();
    Player()->SetAim(g_CameraPitch, g_CameraYaw);
    g_Battle.PlayerAimPitch = Player()->AimPitch;
    g_Battle.PlayerAimYaw = Player()->AimYaw;
    g_Battle.PlayerHeading = Player()->Heading;
    UpdateBattle();
    g_Camera.UpdateBattleView(Player());
    g_LastKillCount = g_Battle.KillCount;
    g_LastBattleClock = g_Battle.BattleClock;
}

void RunGameUpdates() {
    g_InGame = 1;
    if (g_QuitDialogOpen) {
        TakeQuitAnswer();
    } else if (UpdateMenu() != PHASE_IDLE) {
        g_Camera.UpdateMenuOrbit();
    } else {
        g_Battle.OutsideView = g_Camera.OutsideView;
        if (UpdateMissionIntro() != PHASE_IDLE)
            RunIntroFrame();
        else
            RunBattleFrame();
    }
    SetProjectionAndView(Ctx(), g_Camera.Fov, &g_Camera.WorldMatrix);
}

void RunUpdates() {
    if (UpdateTitle() == PHASE_IDLE) {
        RunGameUpdates();
    } else {
        ShowCursor(FALSE);
        g_InGame = 0;
    }
}

void DrawGame() {
    Player()->Draw(Ctx());
    if (g_Menu.MenuPhase != PHASE_IDLE) {
        g_Menu.Draw(Ctx());
    } else if (g_Battle.BattlePhase == PHASE_IDLE) {
        if (g_ResultPhase == PHASE_RUN || g_ResultPhase == PHASE_END) {
            g_ResultShutter.Draw(Ctx());
            DrawResult();
            g_ResultFade.Draw();
        }
    } else {
        g_Battle.Draw(Ctx());
        if (g_IntroPhase != PHASE_IDLE) DrawMissionIntro();
    }
    if (g_QuitDialogOpen == 1) DrawQuitDialog();
}

void RunDraws() {
    if (g_TitlePhase == PHASE_IDLE)
        DrawGame();
    else
        DrawTitle();
    DrawSettingsScreen();
}

// Held ESC acts once; on the title it ends the program, later it only ever opens the dialog.
void HandleEscape() {
    if (GetAsyncKeyState(VK_ESCAPE) != 0) {
        if (g_EscHeld == 0) {
            if (g_InGame == 1)
                g_QuitDialogOpen = 1;
            else
                DestroyWindow(g_hWnd);
        }
        g_EscHeld = 1;
    } else {
        g_EscHeld = 0;
    }
}

BYTE g_F1Held = 0;

// F1 opens the settings screen over any scene once the title offers it, but not over the quit dialog.
void HandleSettingsKey() {
    if (GetAsyncKeyState(VK_F1) != 0) {
        const bool offered = g_InGame == 1 ? g_QuitDialogOpen == 0 : TitleOffersSettings();
        if (g_F1Held == 0 && offered) OpenSettingsScreen();
        g_F1Held = 1;
    } else {
        g_F1Held = 0;
    }
}

// While the settings screen is open the game below stands still, as under the quit dialog, and the
// screen has every key, Esc too.
void RunSettingsScreen() {
    if (UpdateSettingsScreen()) return;
    // The mouse moved while the screen was open is no aim of the player's.
    g_Camera.ReanchorCursor();
}

} // namespace

// The controller is read first, so what it holds this frame is read as the keys are.
void RunFrame() {
    ControllersBeforeFrame();
    RunTransitions();
    BeginSceneAndClear(Ctx());
    const bool settingsOpen = SettingsScreenIsOpen();
    if (settingsOpen)
        RunSettingsScreen();
    else
        RunUpdates();
    RunDraws();
    if (!settingsOpen) {
        HandleEscape();
        HandleSettingsKey();
    }
    ControllersAfterFrame();
    EndSceneAndPresent(Ctx());
}

void BeginGarage() {
    g_Menu.Init(Ctx());
    g_Menu.MenuPhase = PHASE_START;
    Player()->Reset(Ctx());
    for (int i = 0; i < FIRST_FOUR_TANKS; ++i) g_ObjectList[i]->PrepareBattle();
    CreateQuitDialog();
}
