// The stand-in garage (menu.h): the phase protocol only, and the release that deletes one removed
// object per idle update as the garage's release does.
#include "garage/menu.h"

#include "engine/scene_phase.h"
#include "engine/object_list.h"

CMenu g_Menu;

void CMenu::Init(CRenderContext*) {
    MenuState = MENU_TOP;
    KeyCounter = 0;
    LeftHeld = 1;
    RightHeld = 1;
}

void CMenu::Draw(CRenderContext*) {}

int UpdateMenu() {
    switch (g_Menu.MenuPhase) {
    case PHASE_IDLE:
        ReleaseMenu();
        return PHASE_IDLE;
    case PHASE_START:
        g_Menu.MenuPhase = PHASE_RUN;
        return g_Menu.MenuPhase;
    case PHASE_RUN:
        g_Menu.MenuPhase = PHASE_END;
        return g_Menu.MenuPhase;
    default:
        return g_Menu.MenuPhase;
    }
}

void ReleaseMenu() {
    RemoveFirstRemoved();
}
