// The weapon choice, CWueponChoice / g_WeaponChoice: the list of the two weapons, main (0) and second
// (1). Up and Down move the highlight, Enter chooses the highlighted weapon (its levels are copied into
// g_ChosenWeaponLevel, so the upgrade panel shows them from its first frame), Back asks the development
// menu to return to itself.
//
// The garage initialises, draws and releases it; the development menu slides it in (Y += 30 while below
// 50), calls UpdatePanel once it is in, slides it out with SlideOut and clears Chosen and Exit.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/object_base.h"
#include "engine/sound.h"
#include "garage/panel_keys.h"
#include "platform/graphics/sprite.h"
#include "platform/graphics/texture.h"
#include "platform/base/win_types.h"

constexpr const char* PICTURE_WEAPON_LIST = "./data/image/Menu/kaizou2.png";

class CWueponChoice : public CObjectBase {
public:
    CWueponChoice();
    ~CWueponChoice() override;

    void Init(CRenderContext* ctx) override;
    void Draw(CRenderContext* ctx) override;
    // One update of the open list.
    void UpdatePanel();
    // One step up and away: 0 while it moves, 1 once the list is hidden.
    int SlideOut();
    void Release();

    BYTE Chosen = 0;
    BYTE Exit = 0;
    std::int32_t Item = 0;
    float Y = PANEL_HIDDEN_Y;
    std::int32_t Alpha = 0;
    BYTE Falling = 0;
    std::int32_t KeyCounter = 0;
    RECT PanelRect = {};
    RECT HighlightRect = {};
    ID3DXSprite* Sprite = nullptr;
    IDirect3DTexture9* PanelTexture = nullptr;
    IDirect3DTexture9* HighlightTexture = nullptr;
    std::unique_ptr<CSound> DecideSound;
    std::unique_ptr<CSound> MoveSound;
};

extern CWueponChoice g_WeaponChoice;
