// The hull upgrade panel, CBodyStrengMenu / g_HullMenu: the three hull stats of g_HullLevel with their
// level marks, the price of each next level and the player's points. Up and Down choose a row, Enter buys
// one level of it when the points suffice and it is below level 9, Back asks the development menu to
// close the panel. Levels and points change at once; the save file keeps them at exit.
//
// The garage initialises (CMenu::Init), draws (every frame: hidden, the panel lies above the screen) and
// releases it; the development menu slides it in and out, calls UpdatePanel once it is in, and clears
// Exit and Item when it has closed it. Item, Exit and KeyCounter survive Init.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/object_base.h"
#include "engine/sound.h"
#include "garage/streng_panel.h"
#include "platform/graphics/sprite.h"
#include "platform/graphics/texture.h"
#include "platform/base/win_types.h"

constexpr const char* PICTURE_HULL_PANEL = "./data/image/Menu/KaizouSya.png";

class CBodyStrengMenu : public CObjectBase {
public:
    CBodyStrengMenu();
    ~CBodyStrengMenu() override;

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
    std::int32_t Item = 0;
    std::int32_t KeyCounter = 0;
    // Until the first update of a run recomputes them, every price reads 1000.
    std::int32_t Price[STAT_COUNT] = {1000, 1000, 1000};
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

extern CBodyStrengMenu g_HullMenu;
