// The damage marks (damage_mark.h). A mark sits at (320, 240) − (0, 140) turned by the enemy's bearing
// relative to the aim: straight ahead is (320, 100), 90° to the right (460, 240); the 20 × 10 arrow,
// enlarged three times, turns by the same angle so that it points outward.
#include "hud/damage_mark.h"

#include <vector>

#include "engine/game_math.h"
#include "engine/object_list.h"
#include "engine/picture.h"
#include "engine/trace_json.h"

// Points arrows at the enemies whose shells hit the player. Tick lights a slot and keeps its
// direction, angle and offset up to date while it is lit; Draw turns these into a matrix and
// lowers the opacity. Aiming therefore follows battle updates, while fading follows drawn frames.
// In both, slot i belongs to the enemy at position i of MarkedEnemies, whose limit keeps i inside
// the arrays.
CDamageMark g_DamageMark;

namespace {

constexpr const char* PICTURE_MARKER = "./data/image/Battle/UI/marker.png";
constexpr UINT MARKER_WIDTH = 95;
constexpr UINT MARKER_HEIGHT = 29;
constexpr float MARK_RADIUS = 140;
constexpr float MARK_SCALE = 3;
constexpr int MARK_FADE_PER_DRAW = 5;

// The enemies that own a mark: the first six of the list.
std::vector<CObjectBase*> MarkedEnemies() {
    return CollectFirstByKind(KIND_ENEMY, DAMAGE_MARK_COUNT);
}

bool HitThePlayer(const ShellHits& hits, const CObjectBase* enemy) {
    for (const ShellHit& hit : hits)
        if (hit.shooter == enemy && hit.target->Kind == KIND_PLAYER) return true;
    return false;
}

} // namespace

CDamageMark::~CDamageMark() {
    Release();
}

void CDamageMark::Init(CRenderContext* ctx) {
    Sprite = CreatePictureSprite(ctx->Device);
    Texture = LoadPicture(ctx->Device, PICTURE_MARKER, MARKER_WIDTH, MARKER_HEIGHT, PICTURE_WHITE_KEY);
}

void CDamageMark::Tick(const ShellHits& hits) {
    if (g_ObjectList.empty()) return;
    const CObjectBase* player = g_ObjectList[0];
    std::vector<CObjectBase*> enemies = MarkedEnemies();
    for (std::size_t i = 0; i < enemies.size(); ++i) {
        const CObjectBase* enemy = enemies[i];
        // A new hit restarts the fade at full opacity, and several hits by one enemy in the same
        // update count as one.
        if (HitThePlayer(hits, enemy)) MarkAlpha[i] = 255;
        if (MarkAlpha[i] <= 0) continue;
        D3DXVECTOR3 toward = TranslationOf(enemy->WorldMatrix) - TranslationOf(player->WorldMatrix);
        D3DXVec3Normalize(&MarkDirection[i], &toward);
        MarkAngle[i] = Bearing(MarkDirection[i]);
        MarkRotation[i] = RotationFromAim(MarkAngle[i], player->AimYaw);
        const D3DXVECTOR3 up(0, MARK_RADIUS, 0);
        // The offset is subtracted from the screen centre in Draw: unturned, (0, 140) gives y 240
        // − 140 = 100, and a quarter turn to the right gives (−140, 0), so x is 320 + 140 = 460.
        D3DXVec3TransformCoord(&MarkOffset[i], &up, &MarkRotation[i]);
    }
}

void CDamageMark::Draw(CRenderContext*) {
    if (Sprite == nullptr) return;
    Sprite->Begin(0);
    std::vector<CObjectBase*> enemies = MarkedEnemies();
    const D3DXVECTOR3 centre(10.5f, 5.5f, 0);
    for (std::size_t i = 0; i < enemies.size(); ++i) {
        if (MarkAlpha[i] <= 0) continue;
        D3DXMatrixTranslation(&MarkTranslation[i], 320 - MarkOffset[i].x, 240 - MarkOffset[i].y, 0);
        D3DXMatrixScaling(&MarkScale, MARK_SCALE, MARK_SCALE, 1);
        // The factors apply from left to right. Translation comes last so that the screen position
        // is neither enlarged nor turned.
        MarkMatrix[i] = MarkScale * MarkRotation[i] * MarkTranslation[i];
        Sprite->SetTransform(&MarkMatrix[i]);
        Sprite->Draw(Texture, &SourceRect, &centre, nullptr, PictureColor(MarkAlpha[i]));
        // Lowered after drawing, so the first frame shows 255 and the mark is gone after 255 / 5 =
        // 51 draws.
        MarkAlpha[i] -= MARK_FADE_PER_DRAW;
    }
    Sprite->End();
}

void CDamageMark::Release() {
    ReleasePicture(Texture);
    ReleasePicture(Sprite);
}

void CDamageMark::WriteTrace(CJsonLine& json) const {
    json.IntArray("damageMarks", MarkAlpha, DAMAGE_MARK_COUNT);
}
