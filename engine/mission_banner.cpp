// The mission banner's schedule and draw (mission_banner.h).
#include "engine/mission_banner.h"

#include "engine/picture.h"

void CMissionBanner::Init(CRenderContext* ctx) {
    Y = 90;
    Tick = 0;
    SubTick = 0;
    Alpha = 0;
    Sprite = CreatePictureSprite(ctx->Device);
    Texture = LoadPicture(ctx->Device, PICTURE_MISSION, 540, 405);
}

void CMissionBanner::Update(int limit) {
    SubTick += 1;
    // With limit 2 the counter passes the limit on the third call, so the tick advances once in
    // three calls.
    if (SubTick > limit) {
        Tick += 1;
        SubTick = 0;
    }
    // The fade steps run on every call, not on every tick, so fading in takes 51 calls whatever
    // the limit is, and Y ends at 192.
    if (Tick > 100 && Tick <= 358) {
        // 51 steps of 5 reach 255 exactly, 102 pixels lower.
        if (Alpha < 255) {
            Alpha += 5;
            Y += 2;
        } else {
            Alpha = 255;
        }
    }
    // The same 51 steps backwards bring Y to exactly 90. Tick only grows from here, so the banner
    // stays hidden until Init.
    if (Tick > 358) {
        if (Alpha > 0) {
            Alpha -= 5;
            Y -= 2;
        } else {
            Alpha = 0;
        }
    }
}

void CMissionBanner::Draw(CRenderContext*, int row) {
    if (Sprite == nullptr) return;
    Sprite->Begin(0);
    D3DXMATRIX matrix = PlacedAt(50, Y);
    Sprite->SetTransform(&matrix);
    D3DXVECTOR3 centre(0, 0, 0);
    // The row is used as an index unchecked and must be 0 to 2.
    Sprite->Draw(Texture, &Rows[row], &centre, nullptr, PictureColor(Alpha));
    Sprite->End();
}

void CMissionBanner::Release() {
    ReleasePicture(Texture);
    ReleasePicture(Sprite);
}
