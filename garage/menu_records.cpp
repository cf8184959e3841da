// The top menu's records (menu_records.h).
#include "garage/menu_records.h"

// Defines the top menu's records with their starting values. The two models get their world
// matrices in their constructors.
CMenuMap g_MenuMap;
CMenuSky g_MenuSky;
CMenuSide g_MenuSide;
CMenuPanel g_MenuFrame{MENU_FRAME_HIDDEN_Y};
CMenuHighlight g_MenuCursor{0, 0, 0, {0, 0, 67, 34}};
CMenuCaption g_MenuCaption;
CShadeBars g_MenuShade;
CShutter g_MenuShutter;
CScreenFade g_MenuFade;

namespace {

D3DXMATRIX ScaledThenMoved(float scale, float x, float y, float z) {
    D3DXMATRIX scaling;
    D3DXMATRIX translation;
    D3DXMatrixScaling(&scaling, scale, scale, scale);
    D3DXMatrixTranslation(&translation, x, y, z);
    // Matrix products apply from left to right here, so the scaling comes first and leaves the
    // offset unscaled.
    return scaling * translation;
}

} // namespace

CMenuMap::CMenuMap() {
    WorldMatrix = ScaledThenMoved(1, 1, -2.2f, 0);
}

CMenuSky::CMenuSky() {
    WorldMatrix = ScaledThenMoved(50, 0, 0, 0);
}
