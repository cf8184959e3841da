// The hull upgrade panel (hull_menu.h): Init, UpdatePanel and Draw, step by step.
#include "garage/hull_menu.h"

#include "engine/progress.h"
#include "garage/menu_pulse.h"

// Sells hull levels row by row: UpdatePanel buys into g_HullLevel at Item and Draw shows those
// levels beside Price.
CBodyStrengMenu g_HullMenu;

CBodyStrengMenu::CBodyStrengMenu()
    : DecideSound(std::make_unique<CSound>()), MoveSound(std::make_unique<CSound>()) {}

CBodyStrengMenu::~CBodyStrengMenu() = default;

void CBodyStrengMenu::Init(CRenderContext* ctx) {
    InitStrengPanel(*this, ctx, PICTURE_HULL_PANEL, HULL_LABEL_CELL);
}

void CBodyStrengMenu::UpdatePanel() {
    HighlightRect = StatLabelRect(HULL_LABEL_CELL + Item);
    Pulse(Alpha, Falling);
    LeaveOnBack(Exit, Alpha, KeyCounter, *DecideSound);
    BuyLevelOnReturn(KeyCounter, g_HullLevel[Item], Price[Item], g_HullLevel[Item], *DecideSound);
    // Follows the purchase, so Draw already shows the next level's price in the frame of buying.
    for (int i = 0; i < STAT_COUNT; ++i) Price[i] = UpgradePrice(g_HullLevel[i]);
    // Item moves last, so Enter buys the row whose highlight was set above.
    MoveItemByKeys(Item, STAT_COUNT, KeyCounter, *MoveSound);
    KeyCounter += 1;
}

void CBodyStrengMenu::Draw(CRenderContext* ctx) {
    DrawStrengPanel(*this, ctx, g_HullLevel, Price);
}

void CBodyStrengMenu::Release() {
    ReleaseStrengPanel(*this);
}
