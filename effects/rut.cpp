// The track ruts (rut.h).
#include "effects/rut.h"

namespace {

// Keeps a history of poses for each track, newest first, and joins neighbouring poses into quads.
// Load fills the history, each Tick shifts it by one and adds the present pose, and Render
// rebuilds the world-space corners from it. Entries are added even while the tank stands, so the
// ribbon then shrinks to nothing.
constexpr D3DCOLOR RUT_BROWN = 0x705E3A;
const D3DXVECTOR3 RUT_LEFT_EDGE(-0.2f, 0, 0);
const D3DXVECTOR3 RUT_RIGHT_EDGE(0.2f, 0, 0);

}  // namespace

CRut::CRut() {
    for (int t = 0; t < RUT_TRACKS; ++t) {
        TrackOffset[t] = EffectIdentity();
        for (D3DXMATRIX& entry : History[t]) entry = EffectIdentity();
    }
}

void CRut::Load(CRenderContext* ctx, CObjectBase* owner) {
    LoadTexture(ctx, "./data/image/Battle/Effect/Rut.png", 180, 180);
    SetDefaultTexCoords();
    D3DXMatrixTranslation(&TrackOffset[0], 0.85f, -0.25f, 0);
    D3DXMatrixTranslation(&TrackOffset[1], -0.85f, -0.25f, 0);
    for (int t = 0; t < RUT_TRACKS; ++t)
        for (D3DXMATRIX& entry : History[t]) entry = owner->WorldMatrix;
}

void CRut::Tick(CObjectBase* owner) {
    for (int t = 0; t < RUT_TRACKS; ++t) {
        // Runs from the oldest entry down, so each pose is copied before it is overwritten; the
        // other direction would spread the newest pose over the whole history.
        for (int i = RUT_HISTORY - 1; i >= 1; --i) History[t][i] = History[t][i - 1];
        // The offset comes first, so it is measured in the tank's own axes and turns with the
        // hull.
        History[t][0] = TrackOffset[t] * owner->WorldMatrix;
    }
}

// The quads are in world space already: one texture and one identity world for all of them. Each pose's
// two edge points serve the segment before it and the one after.
void CRut::Render(CRenderContext* ctx) {
    BeginRender(ctx);
    IDirect3DDevice9* device = ctx->Device;
    D3DXMATRIX identity = EffectIdentity();
    device->SetTexture(0, Texture);
    device->SetTransform(D3DTS_WORLD, &identity);
    D3DXVECTOR3 left[RUT_HISTORY], right[RUT_HISTORY];
    for (int t = 0; t < RUT_TRACKS; ++t) {
        for (int i = 0; i < RUT_HISTORY; ++i) {
            left[i] = EffectPoint(RUT_LEFT_EDGE, History[t][i]);
            right[i] = EffectPoint(RUT_RIGHT_EDGE, History[t][i]);
        }
        for (int i = 0; i < RUT_HISTORY - 1; ++i) {
            // Alpha runs from 255 at i = 0 to 59 at i = 98. It would go negative from i = 128, so
            // a history longer than 129 needs a smaller step.
            SetQuadColor((static_cast<D3DCOLOR>(255 - 2 * i) << 24) | RUT_BROWN);
            // Same corner order as the quad's texture coordinates, so the picture's top edge lies
            // at the newer pose.
            const D3DXVECTOR3* corners[4] = {&left[i], &right[i], &right[i + 1], &left[i + 1]};
            for (int c = 0; c < 4; ++c) {
                Quad[c].x = corners[c]->x;
                Quad[c].y = corners[c]->y;
                Quad[c].z = corners[c]->z;
            }
            device->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, Quad, sizeof Quad[0]);
        }
    }
}
