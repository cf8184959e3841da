// The one way the game loads and draws its flat pictures.
//
// A picture is loaded at the size its owner states for the file (its own size, so nothing is scaled),
// one mip level, no filtering, optionally with the white colour key that makes pure white transparent.
// Every 2D record owns one sprite and its textures; it releases the textures first, then the sprite,
// each only if present, and clears the pointers, so a release may run any number of times.
// Colours are white modulated by the texture, with the record's Alpha (0 … 255) as opacity.
#pragma once

#include "platform/base/d3dx_math.h"
#include "platform/graphics/device.h"
#include "platform/graphics/sprite.h"
#include "platform/graphics/texture.h"

// The white key of the three pictures that are transparent where they are pure white.
constexpr D3DCOLOR PICTURE_WHITE_KEY = 0x00FFFFFF;

constexpr const char* PICTURE_BLACKBASE = "./data/image/Common/blackbase.bmp";
constexpr const char* PICTURE_MISSION = "./data/image/Battle/Other/Mission.png";
constexpr const char* PICTURE_SHUTTER = "./data/image/Common/Shutter.png";
// The sight sheet: reticle, hull symbol, barrel line, hit mark, radar blip and compass tape. Every HUD
// piece that shows a part of it loads its own copy.
constexpr const char* PICTURE_SIGHT_SHEET = "./data/image/Battle/UI/site.png";
constexpr UINT PICTURE_SIGHT_SHEET_WIDTH = 1440;
constexpr UINT PICTURE_SIGHT_SHEET_HEIGHT = 174;

// Null when the file is missing or unreadable (the loader reports it); drawing it then shows nothing.
IDirect3DTexture9* LoadPicture(IDirect3DDevice9* device, const char* path, UINT width, UINT height,
                               D3DCOLOR colorKey = 0);
ID3DXSprite* CreatePictureSprite(IDirect3DDevice9* device);

// White at the given opacity: Alpha × 2^24 + 0xFFFFFF.
constexpr D3DCOLOR PictureColor(int alpha) {
    return (static_cast<D3DCOLOR>(alpha) << 24) + 0xFFFFFFu;
}

// scaling × translation: the position is not scaled (a stretched 1×1 picture placed at x, y).
D3DXMATRIX ScaledAt(float scaleX, float scaleY, float x, float y);
// translation × scaling: the position is scaled too.
D3DXMATRIX TranslatedThenScaled(float x, float y, float scaleX, float scaleY);
D3DXMATRIX PlacedAt(float x, float y);

template <typename T> void ReleasePicture(T*& resource) {
    if (resource == nullptr) return;
    resource->Release();
    resource = nullptr;
}
