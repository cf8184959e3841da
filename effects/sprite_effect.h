// What every battle sprite effect shares: one texture and one 4-vertex quad drawn as a triangle fan with
// DrawPrimitiveUP, the way the texture is loaded (its stated size, one mip level, no colour key), the
// three camera-facing rotations, and the small matrix builders the effects place their quads with.
//
// Each effect loads its texture in its Init (the ruts in Load) and releases it with itself; the pictures
// are shared between effects (effect_textures.h). A texture that failed to load stays null: the quads are
// then drawn untextured in their vertex colour, never a crash. The quad's corners run top-left,
// top-right, bottom-right, bottom-left.
#pragma once

#include "engine/game_math.h"
#include "engine/object_base.h"
#include "platform/graphics/device.h"
#include "platform/graphics/texture.h"

// Particle pools are scanned for their first free slot; a full pool spawns nothing.
inline int FirstInactive(const bool* active, int begin, int end) {
    for (int i = begin; i < end; ++i)
        if (!active[i]) return i;
    return -1;
}

inline D3DXMATRIX EffectIdentity() {
    D3DXMATRIX m;
    D3DXMatrixIdentity(&m);
    return m;
}

inline int CountActive(const bool* active, int count) {
    int n = 0;
    for (int i = 0; i < count; ++i) n += active[i];
    return n;
}

D3DXVECTOR3 EffectPoint(const D3DXVECTOR3& point, const D3DXMATRIX& m);
// The translation row of an owner's WorldMatrix.
D3DXVECTOR3 OwnerPosition(const CObjectBase* owner);

// The camera-facing rotations: the camera's whole orientation is g_CameraOrientation itself.
D3DXMATRIX ViewPitchFacing();   // yaw of the mouse look, pitch of the view (0 in the outside view)
D3DXMATRIX MousePitchFacing();  // yaw and pitch of the mouse look

class CSpriteEffect : public CObjectBase {
public:
    ~CSpriteEffect() override;

    IDirect3DTexture9* Texture = nullptr;
    D3DVERTEX_XYZ_DIFFUSE_TEX1 Quad[4] = {};

protected:
    void LoadTexture(CRenderContext* ctx, const char* path, UINT width, UINT height);
    // The texture and a white, opaque square quad of the given half-size showing the whole picture.
    void LoadWhiteSquare(CRenderContext* ctx, const char* path, UINT width, UINT height, float halfSize);
    // Corners at ±halfWidth in x and ±halfHeight in y, z 0.
    void SetQuadSize(float halfWidth, float halfHeight);
    void SetQuadColor(D3DCOLOR color);
    // The picture from (u0, v0) at the top left to (u1, v1) at the bottom right.
    void SetTexCoords(float u0, float v0, float u1, float v1);
    void SetDefaultTexCoords() { SetTexCoords(0, 0, 1, 1); }
    // Every Render of an effect starts by unbinding the texture.
    static void BeginRender(CRenderContext* ctx) { ctx->Device->SetTexture(0, nullptr); }
    // One quad: texture, world matrix, draw.
    void DrawQuad(CRenderContext* ctx, const D3DXMATRIX& world) const;
};
