// The weapon upgrade panel, CWueponStrengMenu / g_WeaponMenu: the hull panel's layout and keys for the
// three stats of one weapon. WeaponIndex says which: 0 the main weapon (g_WeaponLevel, saved; its reload
// and range levels are what every battle uses), 1 the second weapon (g_SubWeaponLevel, saved too; no
// battle reads it). The panel shows and prices g_ChosenWeaponLevel, the
// copy of the chosen weapon's levels that the weapon choice makes and each update refreshes.
//
// The garage initialises, draws and releases it; the development menu sets WeaponIndex from the weapon
// choice before every update, slides the panel in and out and clears Exit and Item when it has closed
// it. Item, Exit, WeaponIndex and KeyCounter survive Init.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/object_base.h"
#include "engine/progress.h"
#include "engine/sound.h"
#include "garage/streng_panel.h"
#include "platform/graphics/sprite.h"
#include "platform/graphics/texture.h"
#include "platform/base/win_types.h"

constexpr const char* PICTURE_WEAPON_PANEL = "./data/image/Menu/Kaizou.png";
constexpr int WEAPON_COUNT = 2;

// The levels of the weapon last chosen, as the upgrade panel shows them.
extern std::int32_t g_ChosenWeaponLevel[STAT_COUNT];

class CWueponStrengMenu : public CObjectBase {
public:
    CWueponStrengMenu();
    ~CWueponStrengMenu() override;

    void Init(CRenderContext* ctx) override;
    void Draw(CRenderContext* ctx) override;
    // One update of the open panel.
    void UpdatePanel();
    void Release();

    BYTE Exit = 0;
    float Y = PANEL_HIDDEN_Y;
    float HighlightNudge[2] = {};
    float RowNudge = 0;
    std::int32_t Alpha = 0;
    BYTE Falling = 0;
    BYTE WeaponIndex = 0;
    std::int32_t Item = 0;
    std::int32_t KeyCounter = 0;
    std::int32_t Price[WEAPON_COUNT][STAT_COUNT] = {{1000, 1000, 1000}, {1000, 1000, 1000}};
    RECT PanelRect = {};
    RECT HighlightRect = {};
    RECT MarkRect = {};
    ID3DXSprite* Sprite = nullptr;
    IDirect3DTexture9* PanelTexture = nullptr;
    IDirect3DTexture9* LabelTexture = nullptr;
    IDirect3DTexture9* MarkTexture = nullptr;
    std::unique_ptr<CSound> DecideSound;
    std::unique_ptr<CSound> MoveSound;
};

extern CWueponStrengMenu g_WeaponMenu;
