// The gun-sight pieces (gun_sight.h). Transforms are scaling × rotation about z × translation; each piece
// is centred on its screen point through its sprite centre.
#include "hud/gun_sight.h"

#include "engine/game_math.h"
#include "engine/picture.h"
#include "hud/interface.h"

CSightPiece g_TvFrame{{0, 0, 640, 480}};
CSightPiece g_Reticle{{0, 0, 370, 101}};
CSightPiece g_BarrelLine{{443, 2, 452, 55}};
CSightPiece g_HullSymbol{{371, 0, 432, 61}};
CSightPiece g_CompassStrip{{180, 101, 540, 174}};

namespace {

constexpr float SYMBOL_SCALE = 0.9f;

D3DXMATRIX ScaledTurnedAt(float scale, float degrees, float x, float y) {
    D3DXMATRIX scaling;
    D3DXMATRIX rotation;
    D3DXMatrixScaling(&scaling, scale, scale, 1);
    D3DXMatrixRotationZ(&rotation, degrees * DEG_TO_RAD);
    return scaling * rotation * PlacedAt(x, y);
}

} // namespace

void SetCompassRect(float aimYaw) {
    const LONG y = static_cast<LONG>(aimYaw);
    g_CompassStrip.SourceRect = {2 * y + 180, 101, 2 * y + 540, 174};
}

void DrawTvFrame() {
    g_TvFrame.Draw(D3DXVECTOR3(0, 0, 0), PlacedAt(0, 0));
}

void DrawReticle() {
    g_Reticle.Draw(D3DXVECTOR3(185, 50.5f, 0), PlacedAt(320, 240));
}

// Fixed over the hull symbol's centre, from about y 356 to 404: it points up the screen like the turret.
void DrawBarrelLine() {
    g_BarrelLine.Draw(D3DXVECTOR3(4.5f, 26.5f, 0), ScaledTurnedAt(SYMBOL_SCALE, 0, 400, 380));
}

// Upright when the hull points where the gun aims; a hull heading 90° more than the aim turns it a
// quarter turn clockwise.
void DrawHullSymbol() {
    const float turn = g_Interface.PlayerHeading - g_Interface.PlayerAimYaw;
    g_HullSymbol.Draw(D3DXVECTOR3(30.5f, 30.5f, 0), ScaledTurnedAt(SYMBOL_SCALE, turn, 400, 400));
}

void DrawCompass() {
    g_CompassStrip.Draw(D3DXVECTOR3(180, 36.5f, 0), PlacedAt(320, 100));
}
