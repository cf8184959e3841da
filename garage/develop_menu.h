// The development menu, g_DevelopMenu: the small panel that the top menu's Development item opens, with
// two entries, weapons (0) and hull (1). Up and Down move the highlight, Enter opens the highlighted
// entry (the development side's controller then slides this panel out and the entry's panel in); Back is
// the garage's and returns to the top menu.
//
// InitDevelopMenu from CMenu::Init; UpdateDevelopMenu once per update while the panel is open;
// SlideOutDevelopMenu for each step of its way out; DrawDevelopMenu every garage frame (hidden, it lies
// above the screen); ReleaseDevelopMenu from ReleaseMenu.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/render_context.h"
#include "engine/sound.h"
#include "garage/panel_keys.h"
#include "platform/graphics/sprite.h"
#include "platform/graphics/texture.h"
#include "platform/base/win_types.h"

constexpr const char* PICTURE_DEVELOP_MENU = "./data/image/Menu/kaihatu1.png";
constexpr std::int32_t DEVELOP_WEAPONS = 0;
constexpr std::int32_t DEVELOP_HULL = 1;

struct CDevelopMenu {
    BYTE Chosen = 0;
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
    std::unique_ptr<CSound> DecideSound = std::make_unique<CSound>();
    std::unique_ptr<CSound> MoveSound = std::make_unique<CSound>();
};

extern CDevelopMenu g_DevelopMenu;

void InitDevelopMenu(CRenderContext* ctx);
void UpdateDevelopMenu();
// One step up and away, the highlight dark: 0 while it moves, 1 once the menu is hidden.
int SlideOutDevelopMenu();
void DrawDevelopMenu();
void ReleaseDevelopMenu();
