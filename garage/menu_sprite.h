// How the garage draws its pictures. Each piece is one sprite batch (Begin(0) … End()) unless a menu draws
// several pictures in one; a picture is placed by a translation to its position, drawn with its centre
// (0, 0, 0) unless stated, and white unless the piece has an opacity. A record without a sprite (never
// initialised, or released) draws nothing.
#pragma once

#include "platform/base/d3dx_math.h"
#include "platform/graphics/sprite.h"
#include "platform/graphics/texture.h"

constexpr D3DCOLOR MENU_WHITE = 0xFFFFFFFF;
// The garage's orange text: prices, money and the mission's objective.
constexpr D3DCOLOR MENU_TEXT_ORANGE = 0xFFFF7F27;

// One picture inside an open batch, its source rectangle's top-left corner at (x, y).
void DrawPictureAt(ID3DXSprite* sprite, IDirect3DTexture9* texture, const RECT& rect, float x, float y,
                   D3DCOLOR color = MENU_WHITE);
// One picture inside an open batch, the point `centre` of its source rectangle at (x, y).
void DrawPictureCentred(ID3DXSprite* sprite, IDirect3DTexture9* texture, const RECT& rect,
                        const D3DXVECTOR3& centre, float x, float y, D3DCOLOR color = MENU_WHITE);
// A batch of one picture at (x, y).
void DrawPictureBatch(ID3DXSprite* sprite, IDirect3DTexture9* texture, const RECT& rect, float x, float y,
                      D3DCOLOR color = MENU_WHITE);
