// The full-screen fade (screen_fade.h): a 1×1 black texel stretched over the back buffer.
#include "engine/screen_fade.h"

#include "engine/picture.h"

void CScreenFade::Init(CRenderContext* ctx) {
    Sprite = CreatePictureSprite(ctx->Device);
    Texture = LoadPicture(ctx->Device, PICTURE_BLACKBASE, 1, 1);
}

void CScreenFade::Draw() {
    if (Sprite == nullptr) return;
    Sprite->Begin(0);
    // X and Y count in units of the scale, not in pixels: X 0.5 would shift the overlay by 320.
    D3DXMATRIX matrix = TranslatedThenScaled(X, Y, ScaleX, ScaleY);
    Sprite->SetTransform(&matrix);
    D3DXVECTOR3 centre(0, 0, 0);
    // Alpha must stay within 0 to 255, because only its low byte survives the shift: 256 would
    // draw as 0.
    Sprite->Draw(Texture, &SourceRect, &centre, nullptr, PictureColor(Alpha));
    Sprite->End();
}

void CScreenFade::Release() {
    ReleasePicture(Texture);
    ReleasePicture(Sprite);
}
