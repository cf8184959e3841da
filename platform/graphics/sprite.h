// Screen-space sprites, as every flat picture of the game is drawn.
//
// Begin(0) … Draw … End(). A point p of the source rectangle, relative to its top-left corner, lands on
// the screen at (p − centre + position) × transform, in back-buffer pixels with y down. The colour
// modulates the texture (its top byte is the opacity). Depth testing is off while the sprite draws;
// blending is whatever the device has. Texels are sampled clamped to the edge. Draws between Begin and
// End are queued and merged into as few GL draws as their textures allow; End flushes them.
#pragma once

#include "platform/graphics/device.h"
#include "platform/graphics/texture.h"

constexpr DWORD D3DXSPRITE_ALPHABLEND = 0x10;

class ID3DXSprite : public IUnknownLike {
public:
    virtual HRESULT Begin(DWORD flags) = 0;
    virtual HRESULT SetTransform(const D3DXMATRIX* transform) = 0;
    // src null: the whole texture; centre and position null: (0, 0, 0).
    virtual HRESULT Draw(IDirect3DTexture9* texture, const RECT* src, const D3DXVECTOR3* center,
                         const D3DXVECTOR3* position, D3DCOLOR color) = 0;
    virtual HRESULT End() = 0;
};
using LPD3DXSPRITE = ID3DXSprite*;

HRESULT D3DXCreateSprite(IDirect3DDevice9* device, ID3DXSprite** sprite);
