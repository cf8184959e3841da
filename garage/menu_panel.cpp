// The garage's sliding panel and pulsing highlight (menu_panel.h).
#include "garage/menu_panel.h"

#include "engine/picture.h"
#include "garage/menu_pulse.h"
#include "garage/menu_sprite.h"

// Pairs a sprite with a texture for two kinds of picture: a panel whose Y its owner moves, and a
// highlight whose Alpha sets its colour. Init overwrites both pointers without releasing them, so
// a repeated Init must follow Release.
void CMenuPanel::Init(CRenderContext* ctx, const char* path, int width, int height, float y) {
    Y = y;
    SourceRect = {0, 0, width, height};
    Sprite = CreatePictureSprite(ctx->Device);
    Texture = LoadPicture(ctx->Device, path, width, height);
}

void CMenuPanel::Draw(float x) const {
    DrawPictureBatch(Sprite, Texture, SourceRect, x, Y);
}

void CMenuPanel::Release() {
    ReleasePicture(Texture);
    ReleasePicture(Sprite);
}

void CMenuHighlight::Init(CRenderContext* ctx, const char* path, int width, int height, const RECT& rect) {
    Item = 0;
    Alpha = 0;
    Falling = 0;
    SourceRect = rect;
    Sprite = CreatePictureSprite(ctx->Device);
    Texture = LoadPicture(ctx->Device, path, width, height);
}

// The leading colons reach the free function, which this member's name hides; Alpha and Falling
// carry the pulse between calls.
void CMenuHighlight::Pulse() {
    ::Pulse(Alpha, Falling);
}

void CMenuHighlight::Draw(float x, float y) const {
    DrawPictureBatch(Sprite, Texture, SourceRect, x, y, PictureColor(Alpha));
}

void CMenuHighlight::Release() {
    ReleasePicture(Texture);
    ReleasePicture(Sprite);
}
