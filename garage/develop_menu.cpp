// The development menu (develop_menu.h): its Init, update, slide-out and draw, step by step.
#include "garage/develop_menu.h"

#include "garage/list_panel.h"
#include "garage/menu_gate.h"
#include "garage/menu_pulse.h"
#include "engine/menu_sound.h"
#include "platform/window/input.h"

CDevelopMenu g_DevelopMenu;

namespace {

// The menu uses the left column of the highlight sheet.
constexpr int DEVELOP_HIGHLIGHT_COLUMN = 0;

} // namespace

void InitDevelopMenu(CRenderContext* ctx) {
    InitListPanel(g_DevelopMenu, ctx, PICTURE_DEVELOP_MENU, DEVELOP_HIGHLIGHT_COLUMN);
}

void UpdateDevelopMenu() {
    CDevelopMenu& menu = g_DevelopMenu;
    menu.HighlightRect = ListHighlightRect(DEVELOP_HIGHLIGHT_COLUMN, menu.Item);
    Pulse(menu.Alpha, menu.Falling);
    if (GateKey(VK_RETURN, menu.KeyCounter)) {
        PlayMenuSound(*menu.DecideSound);
        menu.Chosen = 1;
    }
    MoveItemByKeys(menu.Item, LIST_ENTRY_COUNT, menu.KeyCounter, *menu.MoveSound);
    menu.KeyCounter += 1;
}

int SlideOutDevelopMenu() {
    return SlidePanelOut(g_DevelopMenu.Y, g_DevelopMenu.Alpha) ? 0 : 1;
}

void DrawDevelopMenu() {
    DrawListPanel(g_DevelopMenu);
}

void ReleaseDevelopMenu() {
    ReleaseListPanel(g_DevelopMenu);
}
