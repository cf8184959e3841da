// The hit mark (hit_mark.h): the 86 × 86 picture of the sight sheet centred on (320, 240).
#include "hud/hit_mark.h"

#include "engine/object_list.h"
#include "engine/picture.h"
#include "engine/trace_json.h"

// Shows the player that a shell has struck an enemy. Tick sets the opacity and fades it, and Draw
// only reads it, so the mark goes on fading during updates in which the view does not draw it.
CHitMark g_HitMark;

namespace {

bool PlayerHitAnEnemy(const ShellHits& hits) {
    for (const ShellHit& hit : hits)
        if (hit.shooter->Kind == KIND_PLAYER && hit.target->Kind == KIND_ENEMY) return true;
    return false;
}

} // namespace

CHitMark::~CHitMark() {
    Release();
}

void CHitMark::Init(CRenderContext* ctx) {
    Sprite = CreatePictureSprite(ctx->Device);
    Texture = LoadPicture(ctx->Device, PICTURE_SIGHT_SHEET, PICTURE_SIGHT_SHEET_WIDTH,
                          PICTURE_SIGHT_SHEET_HEIGHT);
}

void CHitMark::Tick(const ShellHits& hits) {
    if (g_ObjectList.empty()) return;
    if (PlayerHitAnEnemy(hits)) Alpha = 255;
    // This also runs in the update of the hit, so the mark is first drawn at 254 at most and
    // reaches 0 after 255 updates without a new hit.
    if (Alpha > 0) Alpha -= 1;
}

void CHitMark::Draw(CRenderContext*) {
    if (Sprite == nullptr) return;
    Sprite->Begin(0);
    D3DXMATRIX transform = PlacedAt(320, 240);
    Sprite->SetTransform(&transform);
    // Half of 86, which puts the picture's middle on the translated point and its left edge at 320
    // − 43 = 277.
    D3DXVECTOR3 centre(43, 43, 0);
    Sprite->Draw(Texture, &SourceRect, &centre, nullptr, PictureColor(Alpha));
    Sprite->End();
}

void CHitMark::Release() {
    ReleasePicture(Texture);
    ReleasePicture(Sprite);
}

void CHitMark::WriteTrace(CJsonLine& json) const {
    json.Int("hitMark", Alpha);
}
