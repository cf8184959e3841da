// The weapon upgrade panel (weapon_menu.h): Init, UpdatePanel and Draw, step by step.
#include "garage/weapon_menu.h"

#include <algorithm>

#include "engine/progress.h"
#include "garage/menu_pulse.h"

std::int32_t g_ChosenWeaponLevel[STAT_COUNT] = {};

CWueponStrengMenu g_WeaponMenu;

namespace {

std::int32_t* LevelsOf(int weaponIndex) {
    return weaponIndex == 0 ? g_WeaponLevel : g_SubWeaponLevel;
}

} // namespace

CWueponStrengMenu::CWueponStrengMenu()
    : DecideSound(std::make_unique<CSound>()), MoveSound(std::make_unique<CSound>()) {}

CWueponStrengMenu::~CWueponStrengMenu() = default;

void CWueponStrengMenu::Init(CRenderContext* ctx) {
    InitStrengPanel(*this, ctx, PICTURE_WEAPON_PANEL, WEAPON_LABEL_CELL);
}

// The level test and the prices read the copy from the end of the previous update, which equals the
// weapon's own levels whenever a purchase can happen.
void CWueponStrengMenu::UpdatePanel() {
    std::int32_t* levels = LevelsOf(WeaponIndex);
    std::int32_t* prices = Price[WeaponIndex];
    HighlightRect = StatLabelRect(WEAPON_LABEL_CELL + Item);
    Pulse(Alpha, Falling);
    LeaveOnBack(Exit, Alpha, KeyCounter, *DecideSound);
    BuyLevelOnReturn(KeyCounter, g_ChosenWeaponLevel[Item], prices[Item], levels[Item], *DecideSound);
    for (int i = 0; i < STAT_COUNT; ++i) prices[i] = UpgradePrice(g_ChosenWeaponLevel[i]);
    MoveItemByKeys(Item, STAT_COUNT, KeyCounter, *MoveSound);
    KeyCounter += 1;
    std::copy(levels, levels + STAT_COUNT, g_ChosenWeaponLevel);
}

void CWueponStrengMenu::Draw(CRenderContext* ctx) {
    DrawStrengPanel(*this, ctx, g_ChosenWeaponLevel, Price[WeaponIndex]);
}

void CWueponStrengMenu::Release() {
    ReleaseStrengPanel(*this);
}
