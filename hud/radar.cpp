// The radar (radar.h). One world unit is a fifth of a pixel on the scope, so the 300-unit range is a
// radius of 60 pixels. A blip of bearing b at distance d, seen with aim yaw y, turns by a = b − y and
// sits at (75 + (d/5)·sin a, 415 − (d/5)·cos a): ahead of the view above the centre, to its right right
// of it, behind below it.
#include "hud/radar.h"

#include <vector>

#include "engine/game_math.h"
#include "engine/object_list.h"
#include "engine/picture.h"

CRadar g_Radar;

namespace {

constexpr const char* PICTURE_SCOPE = "./data/image/Battle/UI/radar.png";
constexpr const char* PICTURE_SWEEP = "./data/image/Battle/UI/radar2.png";
constexpr float RADAR_RANGE = 300;
constexpr float UNITS_PER_PIXEL = 5;
constexpr float CENTRE_X = 75;
constexpr float CENTRE_Y = 415;
constexpr D3DCOLOR SWEEP_COLOUR = 0xA0FFFFFF;
constexpr D3DCOLOR OPAQUE_WHITE = 0xFFFFFFFF;

// The enemies that own a slot: the first six of the list.
std::vector<CObjectBase*> SlotEnemies() {
    return CollectFirstByKind(KIND_ENEMY, RADAR_BLIP_SLOTS);
}

// The enemy's offset from the player and its length, when it is a living enemy strictly within range.
bool OnScope(const CObjectBase* player, const CObjectBase* enemy, D3DXVECTOR3* offset, float* distance) {
    if (enemy->HitState >= HIT_BURNING) return false;
    *offset = TranslationOf(enemy->WorldMatrix) - TranslationOf(player->WorldMatrix);
    *distance = D3DXVec3Length(offset);
    return *distance < RADAR_RANGE;
}

} // namespace

CRadar::~CRadar() {
    Release();
}

void CRadar::Init(CRenderContext* ctx) {
    Sprite = CreatePictureSprite(ctx->Device);
    RadarTexture = LoadPicture(ctx->Device, PICTURE_SCOPE, 270, 270);
    SweepTexture = LoadPicture(ctx->Device, PICTURE_SWEEP, 49, 115);
    BlipTexture = LoadPicture(ctx->Device, PICTURE_SIGHT_SHEET, PICTURE_SIGHT_SHEET_WIDTH,
                              PICTURE_SIGHT_SHEET_HEIGHT);
}

void CRadar::Track() {
    if (g_ObjectList.empty()) return;
    const CObjectBase* player = g_ObjectList[0];
    std::vector<CObjectBase*> enemies = SlotEnemies();
    for (std::size_t i = 0; i < enemies.size(); ++i) {
        D3DXVECTOR3 offset;
        float d = 0;
        if (!OnScope(player, enemies[i], &offset, &d)) continue;
        D3DXVec3Normalize(&BlipDirection[i], &offset);
        BlipBearing[i] = Bearing(BlipDirection[i]);
        BlipRotation[i] = RotationFromAim(BlipBearing[i], player->AimYaw);
        BlipDistance[i] = d;
        const D3DXVECTOR3 out(0, d / UNITS_PER_PIXEL, 0);
        D3DXVec3TransformNormal(&BlipOffset[i], &out, &BlipRotation[i]);
    }
}

void CRadar::Draw(CRenderContext*) {
    if (Sprite == nullptr) return;
    Sprite->Begin(0);
    D3DXMatrixTranslation(&CentreTranslation, CENTRE_X, CENTRE_Y, 0);
    D3DXMatrixScaling(&HalfScaling, 0.5f, 0.5f, 1);

    ScopeMatrix = HalfScaling * CentreTranslation;
    Sprite->SetTransform(&ScopeMatrix);
    const D3DXVECTOR3 scopeCentre(135, 135, 0);
    Sprite->Draw(RadarTexture, &RadarRect, &scopeCentre, nullptr, OPAQUE_WHITE);

    // The sweep picture's bottom-right corner is its pivot; a growing angle turns it clockwise on screen.
    D3DXMatrixRotationZ(&SweepRotation, SweepAngle * DEG_TO_RAD);
    // 0, 1, …, 360, 0, …: the top of the scope is passed twice in a row once per turn of 361 frames.
    SweepAngle = SweepAngle > 359 ? 0 : SweepAngle + 1;
    ScopeMatrix = SweepRotation * HalfScaling * CentreTranslation;
    Sprite->SetTransform(&ScopeMatrix);
    const D3DXVECTOR3 pivot(49, 115, 0);
    Sprite->Draw(SweepTexture, &SweepRect, &pivot, nullptr, SWEEP_COLOUR);

    DrawBlips();
    Sprite->End();
}

// Each blip turns by its angle about its own centre, so that it points away from the scope centre.
void CRadar::DrawBlips() {
    for (std::int32_t& drawn : BlipDrawn) drawn = 0;
    if (g_ObjectList.empty()) return;
    const CObjectBase* player = g_ObjectList[0];
    std::vector<CObjectBase*> enemies = SlotEnemies();
    const D3DXVECTOR3 blipCentre(10, 9.5f, 0);
    for (std::size_t i = 0; i < enemies.size(); ++i) {
        D3DXVECTOR3 offset;
        float d = 0;
        if (!OnScope(player, enemies[i], &offset, &d)) continue;
        D3DXMatrixTranslation(&BlipTranslation[i], CENTRE_X - BlipOffset[i].x, CENTRE_Y - BlipOffset[i].y, 0);
        BlipMatrix[i] = BlipRotation[i] * BlipTranslation[i];
        Sprite->SetTransform(&BlipMatrix[i]);
        Sprite->Draw(BlipTexture, &BlipRect, &blipCentre, nullptr, OPAQUE_WHITE);
        BlipDrawn[i] = 1;
    }
}

void CRadar::Release() {
    ReleasePicture(RadarTexture);
    ReleasePicture(SweepTexture);
    ReleasePicture(BlipTexture);
    ReleasePicture(Sprite);
}
