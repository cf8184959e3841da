// The briefing's tactical map (briefing_map.h).
#include "garage/briefing_map.h"

#include "engine/game_math.h"
#include "engine/picture.h"
#include "garage/menu_sprite.h"

// UpdateBriefingMap advances the clock and turns it into flags, angle and position;
// DrawBriefingMap draws what the flags allow, cutting every piece from one 60 by 29 picture. Data
// also flows back: DrawArrow works out Step, and the following updates add it to Pos, so the
// arrow's path depends on draws happening between updates. InitBriefingMap loads the sprite and
// texture, while ResetBriefingMap restarts the sequence without reloading them.
CBriefingMap g_BriefingMap;

namespace {

constexpr const char* PICTURE_BRIEFING_MARKER = "./data/image/Menu/BriefingMarker.bmp";

constexpr float REST_ANGLE = 30;
const D3DXVECTOR3 REST_POS(435, 163, 0);
constexpr float OWN_X = 435;
constexpr float OWN_Y = 224;
constexpr D3DCOLOR OWN_COLOR = 0xFF82FFB4;
constexpr D3DCOLOR TARGET_COLOR = 0xFFFF6400;
constexpr D3DCOLOR ARROW_COLOR = 0xFF82FFB4;
const D3DXVECTOR3 UNIT_CENTRE(12, 18.5f, 0);
const D3DXVECTOR3 ARROW_CENTRE(7, 7, 0);
const D3DXVECTOR3 MARK_CENTRE(18.5f, 17.5f, 0);

// Both bounds are exclusive, and the update at RUN_BEFORE itself puts the arrow back to rest.
constexpr float RUN_AFTER = 550;
constexpr float RUN_BEFORE = 770;

// Targets 0, 1 and 2 stand at x 390, 435 and 480, from left to right.
float TargetX(int k) {
    return 390.0f + 45.0f * static_cast<float>(k);
}
float TargetScreenY(int k) {
    return g_BriefingMap.TargetY[k] + 120.0f;
}

// The arrow moves on from a target: it turns to the next one and the target it leaves is marked.
void ArrowLeaves(float angle, float x, float y, int target) {
    g_BriefingMap.Angle = angle;
    g_BriefingMap.Pos = D3DXVECTOR3(x, y, 0);
    g_BriefingMap.Marked[target] = 1;
}

void DrawArrow(ID3DXSprite* sprite) {
    CBriefingMap& map = g_BriefingMap;
    D3DXMATRIX turn;
    D3DXMatrixRotationZ(&turn, map.Angle * DEG_TO_RAD);
    // Half a pixel upwards, turned by the angle: at 30 degrees Step is about (0.25, -0.43), to the
    // right and up.
    const D3DXVECTOR3 ahead(0, -0.5f, 0);
    D3DXVec3TransformCoord(&map.Step, &ahead, &turn);
    D3DXMATRIX lead;
    D3DXMATRIX place;
    D3DXMatrixTranslation(&lead, 0, -15, 0);
    D3DXMatrixTranslation(&place, map.Pos.x, map.Pos.y + 56, map.Pos.z);
    // The factors apply from left to right: 15 pixels forward, the turn, then the place. At rest
    // position and 30 degrees the arrow's centre lands near (442.5, 206). Turning before the lead
    // would push it straight up whatever its heading.
    D3DXMATRIX matrix = lead * turn * place;
    sprite->SetTransform(&matrix);
    sprite->Draw(map.Texture, &map.ArrowRect, &ARROW_CENTRE, nullptr, ARROW_COLOR);
}

} // namespace

void InitBriefingMap(CRenderContext* ctx) {
    CBriefingMap& map = g_BriefingMap;
    map.OwnRect = {0, 0, 17, 26};
    map.ArrowRect = {17, 0, 31, 14};
    map.MarkRect = {31, 0, 60, 29};
    ResetBriefingMap();
    map.Sprite = CreatePictureSprite(ctx->Device);
    map.Texture = LoadPicture(ctx->Device, PICTURE_BRIEFING_MARKER, 60, 29, PICTURE_WHITE_KEY);
}

// Step, the rectangles, the sprite and the texture are kept.
void ResetBriefingMap() {
    CBriefingMap& map = g_BriefingMap;
    map.Pos = REST_POS;
    map.Angle = REST_ANGLE;
    map.Clock = 0;
    map.MapShown = 0;
    map.Moving = 0;
    map.MarksShown = 0;
    map.Blink = 0;
    for (BYTE& marked : map.Marked) marked = 0;
}

void UpdateBriefingMap() {
    CBriefingMap& map = g_BriefingMap;
    map.Clock += 1;
    if (map.Clock > 1) {
        map.MapShown = 1;
        map.MarksShown = 1;
    }
    // The targets are on for 330-359, off for 360-389, on for 390-419, off for 420-449, then on.
    // Clock is a float but counts in whole ones, so these equality tests are exact.
    if (map.Clock == 330 || map.Clock == 390 || map.Clock == 450) map.Blink = 1;
    if (map.Clock == 360 || map.Clock == 420) map.Blink = 0;
    map.TargetY[0] = 45;
    map.TargetY[1] = 0;
    map.TargetY[2] = 45;
    if (map.Clock > RUN_AFTER && map.Clock < RUN_BEFORE) {
        map.Moving = 1;
        map.Pos += map.Step;
    }
    // These jumps come after the step has been added, so the arrow starts its new leg exactly at
    // the given point.
    if (map.Clock == 640) ArrowLeaves(-50, 480, 98, 2);
    if (map.Clock == 705) ArrowLeaves(-140, 425, 50, 1);
    if (map.Clock == RUN_BEFORE) {
        map.Moving = 0;
        map.Angle = REST_ANGLE;
        map.Pos = REST_POS;
        map.Marked[0] = 1;
    }
}

void DrawBriefingMap() {
    CBriefingMap& map = g_BriefingMap;
    if (map.Sprite == nullptr) return;
    map.Sprite->Begin(0);
    if (map.MapShown)
        DrawPictureCentred(map.Sprite, map.Texture, map.OwnRect, UNIT_CENTRE, OWN_X, OWN_Y, OWN_COLOR);
    if (map.Blink) {
        for (int k = 0; k < 3; ++k)
            DrawPictureCentred(map.Sprite, map.Texture, map.OwnRect, UNIT_CENTRE, TargetX(k), TargetScreenY(k),
                               TARGET_COLOR);
    }
    if (map.Moving) DrawArrow(map.Sprite);
    // Drawn last, so the marks lie over the targets.
    if (map.MarksShown) {
        for (int k = 0; k < 3; ++k) {
            if (map.Marked[k])
                DrawPictureCentred(map.Sprite, map.Texture, map.MarkRect, MARK_CENTRE, TargetX(k),
                                   TargetScreenY(k));
        }
    }
    map.Sprite->End();
}

void ReleaseBriefingMap() {
    ReleasePicture(g_BriefingMap.Texture);
    ReleasePicture(g_BriefingMap.Sprite);
}
