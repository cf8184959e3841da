// The top menu's global records: the garage model and its dusk sky sphere, the side bars, the menu frame,
// the top menu's highlight, the caption strip, the shade bars, the shutter and the fade. Each is created
// empty when the program starts; CMenu::Init fills it and ReleaseMenu releases its sprite and textures.
#pragma once

#include "engine/object_base.h"
#include "engine/screen_fade.h"
#include "engine/shade_bars.h"
#include "engine/shutter.h"
#include "garage/menu_panel.h"
#include "platform/graphics/sprite.h"
#include "platform/graphics/texture.h"

// The garage model: scaling (1, 1, 1) × translation (1, −2.2, 0).
class CMenuMap : public CObjectBase {
public:
    CMenuMap();
};

// The dusk sky sphere: scaling (50, 50, 50) × translation (0, 0, 0).
class CMenuSky : public CObjectBase {
public:
    CMenuSky();
};

// The two bars that slide in from the screen's edges, ending at x 0 and 595.
struct CMenuSide {
    float BarX[2] = {-45, 640};
    RECT SourceRect = {0, 0, 45, 480};
    ID3DXSprite* Sprite = nullptr;
    IDirect3DTexture9* Texture = nullptr;
};

// The line under the shade bar that says what the highlighted item does: row n of the sheet for item n.
struct CMenuCaption {
    RECT SourceRect = {0, 0, 640, 80};
    ID3DXSprite* Sprite = nullptr;
    IDirect3DTexture9* Texture = nullptr;
};

extern CMenuMap g_MenuMap;
extern CMenuSky g_MenuSky;
extern CMenuSide g_MenuSide;
extern CMenuPanel g_MenuFrame;
extern CMenuHighlight g_MenuCursor;
extern CMenuCaption g_MenuCaption;
extern CShadeBars g_MenuShade;
extern CShutter g_MenuShutter;
extern CScreenFade g_MenuFade;

constexpr const char* MENU_MAP_MESH = "./data/xfile/Model/Garage/Garage.x";
constexpr const char* MENU_SKY_MESH = "./data/xfile/Model/SkySphere/Sky_Dusk.x";
constexpr const char* PICTURE_MENU_SIDE = "./data/image/Menu/MenuSide.png";
constexpr const char* PICTURE_MENU_FRAME = "./data/image/Menu/MenuFrame.png";
constexpr const char* PICTURE_MENU_CURSOR = "./data/image/Menu/menuakarui.png";
constexpr const char* PICTURE_MENU_CAPTION = "./data/image/Menu/MenuTutorial.png";

constexpr float MENU_FRAME_HIDDEN_Y = -450;
constexpr float MENU_FRAME_OPEN_Y = -30;
