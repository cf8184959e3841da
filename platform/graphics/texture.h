// Textures from PNG and BMP files, as the game loads its pictures and its model textures.
//
// D3DXCreateTextureFromFileExA loads at exactly the width and height given (a file of another size is
// rescaled), one mip level, and with a non-zero colour key turns every pixel whose RGB equals the key's
// RGB into transparent black. D3DXCreateTextureFromFileA loads at the file's size with a full mip chain.
// A missing or unreadable file is reported once on stderr, naming its path, and the call fails with
// *texture left null: the caller then draws nothing with it, never crashes.
#pragma once

#include "platform/graphics/device.h"

constexpr DWORD D3DX_DEFAULT = 0xFFFFFFFFu;
constexpr DWORD D3DX_FILTER_NONE = 1;
constexpr DWORD D3DX_FILTER_LINEAR = 3;

struct D3DSURFACE_DESC {
    D3DFORMAT Format;
    D3DPOOL Pool;
    UINT Width;
    UINT Height;
};

class IDirect3DTexture9 : public IUnknownLike {
public:
    virtual HRESULT GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) = 0;
    virtual DWORD GetLevelCount() = 0;
    // Layer-internal: the texel at (x, y) of level 0 as ARGB (tests look at what was loaded).
    virtual D3DCOLOR GetTexel(UINT x, UINT y) const = 0;
};
using LPDIRECT3DTEXTURE9 = IDirect3DTexture9*;

struct D3DXIMAGE_INFO {
    UINT Width;
    UINT Height;
};

HRESULT D3DXCreateTextureFromFileExA(IDirect3DDevice9* device, const char* path, UINT width, UINT height,
                                     UINT mipLevels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                                     DWORD filter, DWORD mipFilter, D3DCOLOR colorKey,
                                     D3DXIMAGE_INFO* srcInfo, void* palette, IDirect3DTexture9** texture);
HRESULT D3DXCreateTextureFromFileA(IDirect3DDevice9* device, const char* path, IDirect3DTexture9** texture);
