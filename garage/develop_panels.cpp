// The development side's controller (develop_panels.h): one panel is open at a time, and a change of
// panel slides the open one out (13 updates) before the next slides in (13 more). Only the open panel
// reads keys; a key it acts on is followed up in the same update, so choosing an entry or a weapon
// starts its panel's slide-out at once.
#include "garage/develop_panels.h"

#include "garage/develop_menu.h"
#include "garage/hull_menu.h"
#include "garage/menu_state.h"
#include "garage/weapon_choice.h"
#include "garage/weapon_menu.h"

CDevelopFlags g_DevelopFlags;

namespace {

// The weapon list, or once a weapon is chosen the upgrade panel for it.
void UpdateWeaponPanels() {
    CWueponChoice& list = g_WeaponChoice;
    CWueponStrengMenu& upgrade = g_WeaponMenu;
    if (list.Chosen == 0) {
        if (list.Exit == 1) {
            if (list.SlideOut() == 1) {
                g_DevelopMenu.Chosen = 0;
                list.Exit = 0;
                return;
            }
        } else {
            if (SlideOutDevelopMenu() == 1 && !SlidePanelIn(list.Y, list.Alpha)) list.UpdatePanel();
            g_DevelopFlags.Busy = 1;
        }
    }
    if (list.Chosen == 1) {
        if (upgrade.Exit == 1) {
            if (!SlidePanelOut(upgrade.Y, upgrade.Alpha)) {
                upgrade.Item = 0;
                list.Chosen = 0;
                upgrade.Exit = 0;
            }
        } else if (list.SlideOut() == 1 && !SlidePanelIn(upgrade.Y, upgrade.Alpha)) {
            upgrade.WeaponIndex = list.Item != 0 ? 1 : 0;
            upgrade.UpdatePanel();
        }
    }
}

// The development menu leaves first; only then does the hull panel come in.
void UpdateHullPanel() {
    CBodyStrengMenu& hull = g_HullMenu;
    if (SlideOutDevelopMenu() == 0) return;
    if (hull.Exit == 1) {
        if (!SlidePanelOut(hull.Y, hull.Alpha)) {
            hull.Item = 0;
            g_DevelopMenu.Chosen = 0;
            hull.Exit = 0;
        }
        return;
    }
    if (!SlidePanelIn(hull.Y, hull.Alpha)) hull.UpdatePanel();
    g_DevelopFlags.Busy = 1;
}

} // namespace

void InitDevelopPanels(CRenderContext* ctx) {
    g_DevelopFlags.Busy = 0;
    InitDevelopMenu(ctx);
    g_WeaponChoice.Init(ctx);
    g_HullMenu.Init(ctx);
    g_WeaponMenu.Init(ctx);
}

void UpdateDevelopPanels(int state) {
    if (state == MENU_RETURN) {
        SlideOutDevelopMenu();
        return;
    }
    CDevelopMenu& menu = g_DevelopMenu;
    if (menu.Chosen == 0) {
        if (!SlidePanelIn(menu.Y, menu.Alpha)) {
            UpdateDevelopMenu();
            g_DevelopFlags.Busy = 0;
        }
    }
    if (menu.Chosen == 0) return;
    if (menu.Item == DEVELOP_WEAPONS)
        UpdateWeaponPanels();
    else
        UpdateHullPanel();
}

void DrawDevelopPanels(CRenderContext* ctx) {
    DrawDevelopMenu();
    g_WeaponChoice.Draw(ctx);
    g_HullMenu.Draw(ctx);
    g_WeaponMenu.Draw(ctx);
}

void ReleaseDevelopPanels() {
    ReleaseDevelopMenu();
    g_WeaponChoice.Release();
    g_HullMenu.Release();
    g_WeaponMenu.Release();
}

void WriteDevelopTrace(CJsonLine& json) {
    json.Open("develop");
    json.Int("busy", g_DevelopFlags.Busy);
    json.Float("y", g_DevelopMenu.Y);
    json.Int("item", g_DevelopMenu.Item);
    json.Int("chosen", g_DevelopMenu.Chosen);
    json.Close();
    json.Open("weaponChoice");
    json.Float("y", g_WeaponChoice.Y);
    json.Int("item", g_WeaponChoice.Item);
    json.Int("chosen", g_WeaponChoice.Chosen);
    json.Int("exit", g_WeaponChoice.Exit);
    json.Close();
    json.Open("weaponMenu");
    json.Float("y", g_WeaponMenu.Y);
    json.Int("item", g_WeaponMenu.Item);
    json.Int("exit", g_WeaponMenu.Exit);
    json.Int("weaponIndex", g_WeaponMenu.WeaponIndex);
    json.IntArray("price", g_WeaponMenu.Price[g_WeaponMenu.WeaponIndex], STAT_COUNT);
    json.Close();
    json.Open("hullMenu");
    json.Float("y", g_HullMenu.Y);
    json.Int("item", g_HullMenu.Item);
    json.Int("exit", g_HullMenu.Exit);
    json.IntArray("price", g_HullMenu.Price, STAT_COUNT);
    json.Close();
    json.IntArray("subWeapon", g_SubWeaponLevel, STAT_COUNT);
    json.IntArray("chosenWeapon", g_ChosenWeaponLevel, STAT_COUNT);
}
