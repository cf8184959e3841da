// The sprite effects' shared quad, texture and facing helpers (sprite_effect.h).
#include "effects/sprite_effect.h"

#include "effects/effect_textures.h"
#include "engine/camera_view.h"

// Supplies the quad that the effects reshape and draw again for each particle. An effect loads its
// texture once, then sets size, colour and texture coordinates separately; each setter leaves the
// other values as they were, so an effect only rewrites what changes. DrawQuad sends the quad's
// current state with a world matrix. Matrices act on row vectors, so in a product the leftmost one
// applies first.
D3DXVECTOR3 EffectPoint(const D3DXVECTOR3& point, const D3DXMATRIX& m) {
    D3DXVECTOR3 out;
    D3DXVec3TransformCoord(&out, &point, &m);
    return out;
}

D3DXVECTOR3 OwnerPosition(const CObjectBase* owner) {
    return TranslationOf(owner->WorldMatrix);
}

D3DXMATRIX ViewPitchFacing() { return YawPitchRollDegrees(g_CameraYaw, g_ViewPitch, 0); }

D3DXMATRIX MousePitchFacing() { return YawPitchRollDegrees(g_CameraYaw, g_CameraPitch, 0); }

CSpriteEffect::~CSpriteEffect() { ReleaseEffectTexture(Texture); }

void CSpriteEffect::LoadTexture(CRenderContext* ctx, const char* path, UINT width, UINT height) {
    // An effect loaded twice keeps one reference, not a leaked one.
    ReleaseEffectTexture(Texture);
    // If this effect held the last reference, the release above freed the picture and it is read
    // from the file again.
    Texture = AcquireEffectTexture(ctx->Device, path, width, height);
}

void CSpriteEffect::LoadWhiteSquare(CRenderContext* ctx, const char* path, UINT width, UINT height,
                                    float halfSize) {
    LoadTexture(ctx, path, width, height);
    SetQuadSize(halfSize, halfSize);
    SetQuadColor(0xFFFFFFFF);
    SetDefaultTexCoords();
}

void CSpriteEffect::SetQuadSize(float halfWidth, float halfHeight) {
    const float x[4] = {-halfWidth, halfWidth, halfWidth, -halfWidth};
    const float y[4] = {halfHeight, halfHeight, -halfHeight, -halfHeight};
    for (int i = 0; i < 4; ++i) {
        Quad[i].x = x[i];
        Quad[i].y = y[i];
        Quad[i].z = 0;
    }
}

void CSpriteEffect::SetQuadColor(D3DCOLOR color) {
    for (D3DVERTEX_XYZ_DIFFUSE_TEX1& v : Quad) v.color = color;
}

void CSpriteEffect::SetTexCoords(float u0, float v0, float u1, float v1) {
    // The corners follow the order used by SetQuadSize; changing one without the other would twist
    // the picture.
    Quad[0].u = u0, Quad[0].v = v0;
    Quad[1].u = u1, Quad[1].v = v0;
    Quad[2].u = u1, Quad[2].v = v1;
    Quad[3].u = u0, Quad[3].v = v1;
}

void CSpriteEffect::DrawQuad(CRenderContext* ctx, const D3DXMATRIX& world) const {
    IDirect3DDevice9* device = ctx->Device;
    device->SetTexture(0, Texture);
    device->SetTransform(D3DTS_WORLD, &world);
    // The fan makes triangles 0-1-2 and 0-2-3. Callers rewrite Quad for the next particle right
    // after this, so the vertices must have been taken by the time the call returns.
    device->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, Quad, sizeof Quad[0]);
}
