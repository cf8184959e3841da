// A piece of the gun sight (sight_piece.h).
#include "hud/sight_piece.h"

#include "engine/picture.h"

// Keeps one sprite and texture pair between Load and Release; Load overwrites both pointers
// without freeing them, so a loaded piece needs Release before the next Load.
void CSightPiece::Load(CRenderContext* ctx, const char* path, UINT width, UINT height) {
    Sprite = CreatePictureSprite(ctx->Device);
    Texture = LoadPicture(ctx->Device, path, width, height);
}

void CSightPiece::Draw(const D3DXVECTOR3& centre, const D3DXMATRIX& transform) {
    if (Sprite == nullptr) return;
    Sprite->Begin(0);
    Sprite->SetTransform(&transform);
    // SourceRect is read at each draw, so SetCompassRect scrolls the strip without a reload.
    Sprite->Draw(Texture, &SourceRect, &centre, nullptr, 0xFFFFFFFF);
    Sprite->End();
}

void CSightPiece::Release() {
    ReleasePicture(Texture);
    ReleasePicture(Sprite);
}
