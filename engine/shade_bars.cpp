// The garage's two translucent bars (shade_bars.h).
#include "engine/shade_bars.h"

#include "engine/picture.h"

namespace {
// The top byte is the opacity; the white part leaves the texel's own black unchanged.
constexpr D3DCOLOR SHADE_COLOR = 0xBEFFFFFF;
}

void CShadeBars::Init(CRenderContext* ctx) {
    BarY[0] = 320;
    BarY[1] = 430;
    SourceRect = {0, 0, 1, 1};
    Sprite = CreatePictureSprite(ctx->Device);
    Texture = LoadPicture(ctx->Device, PICTURE_BLACKBASE, 1, 1);
}

void CShadeBars::Draw(CRenderContext*) {
    if (Sprite == nullptr) return;
    Sprite->Begin(0);
    D3DXVECTOR3 centre(0, 0, 0);
    // The scale is the bar's size in pixels because the source is one texel: this bar covers y 320
    // to 420, ten pixels above the lower one.
    D3DXMATRIX upper = ScaledAt(640, 100, 0, BarY[0]);
    Sprite->SetTransform(&upper);
    Sprite->Draw(Texture, &SourceRect, &centre, nullptr, SHADE_COLOR);
    // The sprite keeps its last transform, so the second bar must set its own before drawing.
    D3DXMATRIX lower = ScaledAt(640, 40, 0, BarY[1]);
    Sprite->SetTransform(&lower);
    Sprite->Draw(Texture, &SourceRect, &centre, nullptr, SHADE_COLOR);
    Sprite->End();
}

void CShadeBars::Release() {
    ReleasePicture(Texture);
    ReleasePicture(Sprite);
}
