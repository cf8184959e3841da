// The garage's sprite drawing (menu_sprite.h).
#include "garage/menu_sprite.h"

#include "engine/picture.h"

// Draws pictures by moving the sprite's transform and passing no position to Draw. The batch form
// calls the plain form, which calls the centred form with a zero centre, so one routine does the
// drawing.
void DrawPictureAt(ID3DXSprite* sprite, IDirect3DTexture9* texture, const RECT& rect, float x, float y,
                   D3DCOLOR color) {
    DrawPictureCentred(sprite, texture, rect, D3DXVECTOR3(0, 0, 0), x, y, color);
}

void DrawPictureCentred(ID3DXSprite* sprite, IDirect3DTexture9* texture, const RECT& rect,
                        const D3DXVECTOR3& centre, float x, float y, D3DCOLOR color) {
    D3DXMATRIX matrix = PlacedAt(x, y);
    // The transform stays set on the sprite, so each picture must set its own.
    sprite->SetTransform(&matrix);
    sprite->Draw(texture, &rect, &centre, nullptr, color);
}

void DrawPictureBatch(ID3DXSprite* sprite, IDirect3DTexture9* texture, const RECT& rect, float x, float y,
                      D3DCOLOR color) {
    if (sprite == nullptr) return;
    sprite->Begin(0);
    DrawPictureAt(sprite, texture, rect, x, y, color);
    sprite->End();
}
