// One flat piece of the gun sight: its own sprite, its own texture and the source rectangle it shows.
// Load creates the sprite, then the texture; Draw is one sprite batch at the given transform, opaque
// white; Release frees the texture, then the sprite, and may run any number of times. A piece whose
// picture did not load draws nothing.
#pragma once

#include "engine/render_context.h"
#include "platform/graphics/sprite.h"
#include "platform/graphics/texture.h"

struct CSightPiece {
    RECT SourceRect = {};
    ID3DXSprite* Sprite = nullptr;
    IDirect3DTexture9* Texture = nullptr;

    ~CSightPiece() { Release(); }

    void Load(CRenderContext* ctx, const char* path, UINT width, UINT height);
    // A point p of the source rectangle lands at (p − centre) × transform.
    void Draw(const D3DXVECTOR3& centre, const D3DXMATRIX& transform);
    void Release();
};
