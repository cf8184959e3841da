// The garage's two shared 2D records. CMenuPanel is a picture that slides vertically: the menu frame,
// the mission frame and the briefing frame. CMenuHighlight is a pulsing highlight over a menu item: the
// top menu's and the start confirmation's. Both own one sprite and one texture, made by Init and
// released by Release (textures first, each only if present), so a release may run any number of times.
#pragma once

#include <cstdint>

#include "engine/render_context.h"
#include "platform/graphics/sprite.h"
#include "platform/graphics/texture.h"
#include "platform/base/win_types.h"

struct CMenuPanel {
    float Y = 0;
    RECT SourceRect = {};
    ID3DXSprite* Sprite = nullptr;
    IDirect3DTexture9* Texture = nullptr;

    // Y := y; SourceRect := the whole picture of width × height; a new sprite; the picture loaded.
    void Init(CRenderContext* ctx, const char* path, int width, int height, float y);
    // One batch: the picture at (x, Y).
    void Draw(float x) const;
    void Release();
};

struct CMenuHighlight {
    std::int32_t Item = 0;
    std::int32_t Alpha = 0;
    BYTE Falling = 0;
    RECT SourceRect = {};
    ID3DXSprite* Sprite = nullptr;
    IDirect3DTexture9* Texture = nullptr;

    // Item, Alpha, Falling := 0; SourceRect := rect; a new sprite; the sheet loaded at width × height.
    void Init(CRenderContext* ctx, const char* path, int width, int height, const RECT& rect);
    // One step of the pulse (menu_pulse.h).
    void Pulse();
    // One batch: SourceRect at (x, y) with the pulse's opacity.
    void Draw(float x, float y) const;
    void Release();
};
