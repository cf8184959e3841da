// The weapon choice (weapon_choice.h): Init, UpdatePanel, SlideOut and Draw, step by step.
#include "garage/weapon_choice.h"

#include <algorithm>

#include "engine/progress.h"
#include "garage/list_panel.h"
#include "garage/menu_gate.h"
#include "garage/menu_pulse.h"
#include "engine/menu_sound.h"
#include "garage/weapon_menu.h"
#include "platform/window/input.h"

// Runs the list from which a weapon is picked for upgrading. UpdatePanel reads the keys through
// one shared KeyCounter and leaves the outcome in Chosen or Exit for the development menu, which
// then calls SlideOut until it returns 1.
CWueponChoice g_WeaponChoice;

namespace {

// The list uses the right column of the highlight sheet.
constexpr int WEAPON_HIGHLIGHT_COLUMN = 1;

} // namespace

CWueponChoice::CWueponChoice()
    : DecideSound(std::make_unique<CSound>()), MoveSound(std::make_unique<CSound>()) {}

CWueponChoice::~CWueponChoice() = default;

void CWueponChoice::Init(CRenderContext* ctx) {
    InitListPanel(*this, ctx, PICTURE_WEAPON_LIST, WEAPON_HIGHLIGHT_COLUMN);
    Exit = 0;
}

void CWueponChoice::UpdatePanel() {
    // Taken before the keys are read, so a move of Item reaches the highlight on the next update.
    HighlightRect = ListHighlightRect(WEAPON_HIGHLIGHT_COLUMN, Item);
    Pulse(Alpha, Falling);
    LeaveOnBack(Exit, Alpha, KeyCounter, *DecideSound);
    // Enter is handled before the move below, so it takes the weapon that was highlighted when the
    // update began.
    if (GateKey(VK_RETURN, KeyCounter)) {
        PlayMenuSound(*DecideSound);
        const std::int32_t* levels = Item == 0 ? g_WeaponLevel : g_SubWeaponLevel;
        std::copy(levels, levels + STAT_COUNT, g_ChosenWeaponLevel);
        Chosen = 1;
        Alpha = 0;
    }
    MoveItemByKeys(Item, WEAPON_COUNT, KeyCounter, *MoveSound);
    KeyCounter += 1;
}

int CWueponChoice::SlideOut() {
    // The test comes before the step, so the call that makes the last move still returns 0 and the
    // next one returns 1.
    if (Y > PANEL_HIDDEN_Y) {
        Y -= PANEL_STEP;
        return 0;
    }
    return 1;
}

void CWueponChoice::Draw(CRenderContext*) {
    DrawListPanel(*this);
}

void CWueponChoice::Release() {
    ReleaseListPanel(*this);
}
