// The two-panel shutter (shutter.h): one picture, drawn as two halves that their owner moves.
#include "engine/shutter.h"

#include "engine/picture.h"

void CShutter::Init(CRenderContext* ctx) {
    HalfY[0] = 0;
    HalfY[1] = 0;
    HalfRect[0] = {0, 0, 320, 480};
    HalfRect[1] = {320, 0, 640, 480};
    Sprite = CreatePictureSprite(ctx->Device);
    Texture = LoadPicture(ctx->Device, PICTURE_SHUTTER, 640, 480);
}

void CShutter::Draw(CRenderContext*) {
    if (Sprite == nullptr) return;
    Sprite->Begin(0);
    D3DXVECTOR3 centre(0, 0, 0);
    for (int i = 0; i < 2; ++i) {
        // The source rectangle does not shift the destination: the right half is cut from x 320
        // but appears at HalfX[1], so it needs 320 there to meet the left half.
        D3DXMATRIX matrix = PlacedAt(HalfX[i], HalfY[i]);
        Sprite->SetTransform(&matrix);
        // Opaque white leaves the picture's colours as they are.
        Sprite->Draw(Texture, &HalfRect[i], &centre, nullptr, 0xFFFFFFFF);
    }
    Sprite->End();
}

void CShutter::Release() {
    ReleasePicture(Texture);
    ReleasePicture(Sprite);
}
