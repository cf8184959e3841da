// Loading pictures and building the sprite matrices the 2D records use.
#include "engine/picture.h"

IDirect3DTexture9* LoadPicture(IDirect3DDevice9* device, const char* path, UINT width, UINT height,
                               D3DCOLOR colorKey) {
    IDirect3DTexture9* texture = nullptr;
    // The managed pool lets Direct3D restore the texture after a device reset, so owners need not
    // reload it. A colour key of 0 turns keying off.
    if (FAILED(D3DXCreateTextureFromFileExA(device, path, width, height, 1, 0, D3DFMT_UNKNOWN,
                                            D3DPOOL_MANAGED, D3DX_FILTER_NONE, D3DX_DEFAULT, colorKey,
                                            nullptr, nullptr, &texture))) {
        texture = nullptr;
    }
    return texture;
}

ID3DXSprite* CreatePictureSprite(IDirect3DDevice9* device) {
    ID3DXSprite* sprite = nullptr;
    // A failed creation gives null, which the Draw methods of the sprite owners test before they
    // touch the sprite.
    if (FAILED(D3DXCreateSprite(device, &sprite))) sprite = nullptr;
    return sprite;
}

D3DXMATRIX ScaledAt(float scaleX, float scaleY, float x, float y) {
    D3DXMATRIX scaling;
    D3DXMATRIX translation;
    D3DXMatrixScaling(&scaling, scaleX, scaleY, 1);
    D3DXMatrixTranslation(&translation, x, y, 0);
    // D3DX multiplies row vectors, so the left matrix acts first: ScaledAt(640, 100, 0, 320) takes
    // the corner (1, 1) to (640, 420).
    return scaling * translation;
}

D3DXMATRIX TranslatedThenScaled(float x, float y, float scaleX, float scaleY) {
    D3DXMATRIX translation;
    D3DXMATRIX scaling;
    D3DXMatrixTranslation(&translation, x, y, 0);
    D3DXMatrixScaling(&scaling, scaleX, scaleY, 1);
    // Here the offset is multiplied as well: x 10 with scaleX 2 lands at 20.
    return translation * scaling;
}

D3DXMATRIX PlacedAt(float x, float y) {
    D3DXMATRIX translation;
    D3DXMatrixTranslation(&translation, x, y, 0);
    return translation;
}
