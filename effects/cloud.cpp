// The clouds' shared growth, fade and drawing (cloud.h).
#include "effects/cloud.h"

void CCloud::Init(CRenderContext* ctx) {
    LoadTexture(ctx, "./data/image/Battle/Effect/smokeup.png", 334, 400);
    SetDefaultTexCoords();
    Alpha = 250;
    HalfWidth = HalfHeight = Growth = 0;
}

int CCloud::Step(bool triggered, const CCloudStyle& style) {
    if (triggered) Active = true;
    SetQuadSize(HalfWidth, HalfHeight);
    SetQuadColor((static_cast<D3DCOLOR>(Alpha) << 24) | style.Tint);
    if (!Active) return 0;
    if (Alpha <= 0) {
        Active = false;
        return 1;
    }
    Alpha -= 1;
    if (Growth < 1) {
        Growth += 0.1f;
        HalfWidth += style.WidthRate * Growth;
        HalfHeight += style.HeightRate * Growth;
    } else {
        HalfWidth += 0.1f * Growth;
        HalfHeight += 0.1f * Growth;
    }
    return 0;
}

// Three times over, which thickens the cloud; a zero-size or faded quad shows nothing.
void CCloud::DrawAt(CRenderContext* ctx, const D3DXVECTOR3& at) {
    BeginRender(ctx);
    Facing = ViewPitchFacing();
    CloudTranslation = TranslationMatrixOf(at);
    CloudWorld = Facing * CloudTranslation;
    for (int pass = 0; pass < 3; ++pass) DrawQuad(ctx, CloudWorld);
}
