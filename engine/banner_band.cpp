// The black band behind the mission banner (banner_band.h): opens and closes on the banner's ticks.
#include "engine/banner_band.h"

#include "engine/picture.h"

void CBannerBand::Init(CRenderContext* ctx) {
    X = 0;
    Width = 0;
    Alpha = 0;
    Tick = 0;
    SubTick = 0;
    SourceRect = {0, 0, 1, 1};
    Sprite = CreatePictureSprite(ctx->Device);
    Texture = LoadPicture(ctx->Device, PICTURE_BLACKBASE, 1, 1);
}

int CBannerBand::Update(int limit) {
    SubTick += 1;
    if (SubTick > limit) {
        Tick += 1;
        SubTick = 0;
    }
    if (Tick > 100 && Tick <= 358 && X > -320) {
        // The last opening step overshoots to −321 and 642 wide; the closing steps undo it exactly.
        X -= 3;
        Width += 6;
        if (Alpha < 200) Alpha += 2;
    }
    if (Tick > 358) {
        if (X < 0) {
            X += 3;
            Width -= 6;
            if (Alpha > 0) Alpha -= 2;
            return 0;
        }
        return 1;
    }
    return 0;
}

void CBannerBand::Draw(CRenderContext*) {
    if (Sprite == nullptr) return;
    Sprite->Begin(0);
    D3DXMATRIX matrix = ScaledAt(Width, 100, X + 320, 190);
    Sprite->SetTransform(&matrix);
    D3DXVECTOR3 centre(0, 0, 0);
    Sprite->Draw(Texture, &SourceRect, &centre, nullptr, PictureColor(Alpha));
    Sprite->End();
}

void CBannerBand::Release() {
    ReleasePicture(Texture);
    ReleasePicture(Sprite);
}
