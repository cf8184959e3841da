// Private to the layer: what every device backend shares — the states as the game set them, the batching
// of DrawPrimitiveUP, sprite and glyph quads, the geometry records of meshes, and the frame counters.
//
// The game's calls change the wanted state only. Work reaches a backend through few hooks: a batch is
// flushed (ApplyKey, then BackendDrawBatch) when the next draw has another batch key, when the view or
// projection changes, before DrawGeometry, when screen-space drawing begins or ends, and at EndScene and
// Present. ApplyKey counts a state change only when the packed state or the texture differs from what the
// backend last received, as the GL backend would send it; so the null backend's counters are the GL
// backend's. Main thread only.
#pragma once

#include <unordered_set>

#include "platform/graphics/device.h"
#include "platform/graphics/internal/geometry_cull.h"
#include "platform/graphics/mesh.h"
#include "platform/graphics/internal/quad_batch.h"
#include "platform/graphics/internal/render_state.h"
#include "platform/graphics/internal/texture_impl.h"

// What a device keeps for one MeshGeometry (kept in geometry.deviceData). `geometry` is the object it was
// made for, so a copied MeshGeometry (whose deviceData came along) is recognised and gets its own record.
struct GeometryRecord {
    const MeshGeometry* geometry = nullptr;
    std::uint64_t version = 0;
    unsigned vertexArray = 0;
    unsigned vertexBuffer = 0;
    unsigned indexBuffer = 0;
    // The backend's own: bounds and chunks of the index ranges it has been asked to draw
    // (geometry_cull.h), made again after every upload.
    std::vector<CullRange> ranges;
};

class D3DDeviceBase : public IDirect3DDevice9, public TextureHost {
public:
    HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value) final;
    HRESULT GetRenderState(D3DRENDERSTATETYPE state, DWORD* value) final;
    HRESULT SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value) final;
    HRESULT SetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD value) final;
    HRESULT SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) final;
    HRESULT GetTransform(D3DTRANSFORMSTATETYPE state, D3DMATRIX* matrix) final;
    HRESULT SetLight(DWORD index, const D3DLIGHT9* light) final;
    HRESULT LightEnable(DWORD index, BOOL enable) final;
    HRESULT SetMaterial(const D3DMATERIAL9* material) final;
    HRESULT SetTexture(DWORD stage, IDirect3DTexture9* texture) final;
    HRESULT SetFVF(DWORD fvf) final;
    HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT primitiveCount, const void* vertices,
                            UINT stride) final;
    HRESULT Clear(DWORD count, const void* rects, DWORD flags, D3DCOLOR color, float z, DWORD stencil) final;
    HRESULT BeginScene() final;
    HRESULT EndScene() final;
    HRESULT Present(const RECT* src, const RECT* dst, HWND window, const void* dirty) final;
    void DrawGeometry(MeshGeometry& geometry, UINT firstIndex, UINT indexCount) final;
    void ForgetGeometry(MeshGeometry& geometry) final;
    D3DDeviceCounters FrameCounters() const final { return lastFrame_; }

    // Screen-space quads for sprites and the font. `state` comes from ScreenState.
    void DrawScreenQuad(const TextureImpl* texture, const ScreenCorner corners[4], D3DCOLOR color,
                        const RenderState& state, NullDrawRecord::Source source,
                        const D3DMATRIX& recordWorld);
    // The device's state as a sprite draws with it: depth off, unlit, untransformed texture coordinates,
    // texture × diffuse, linear filtering clamped to the edge; blending the device's own, or source alpha
    // over inverse source alpha when forced.
    RenderState ScreenState(bool forceAlphaBlend) const;
    void FlushBatch();
    void CountSprite() { ++frame_.sprites; }
    void CountText() { ++frame_.textDraws; }
    // A batch never spans a change: it is either drawn or only counted.
    void SetDrawing(bool drawing) {
        if (drawing != drawing_) FlushBatch();
        drawing_ = drawing;
    }

    // Back-buffer pixels per pixel of the game's 640×480 screen, across and down: 1 at the authentic
    // render scale. Sprites and text are placed in the game's pixels; the font rasterises at this size.
    float PixelScaleX() const { return pixelScaleX_; }
    float PixelScaleY() const { return pixelScaleY_; }

    // Texture lifetime, called by TextureImpl.
    void HoldForTexture() final { AddRef(); }
    void LetGoForTexture() final { Release(); }
    void CreateTextureCopy(TextureImpl& texture) final;
    void UpdateTextureCopy(TextureImpl& texture, UINT x, UINT y, UINT width, UINT height) final;
    void DestroyTextureCopy(TextureImpl& texture) final;

protected:
    D3DDeviceBase();
    ~D3DDeviceBase() override;

    // Backend hooks.
    virtual void BackendApplyState(const RenderState& state) = 0;
    virtual void BackendBindTexture(const TextureImpl* texture) = 0;
    virtual void BackendDrawBatch(const QuadBatch& batch) = 0;
    virtual void BackendUploadGeometry(GeometryRecord& record, const MeshGeometry& geometry) = 0;
    // Returns the triangles the backend left out, nothing of them being able to show.
    virtual std::uint32_t BackendDrawGeometry(GeometryRecord& record, UINT firstIndex, UINT indexCount) = 0;
    virtual void BackendFreeGeometry(GeometryRecord& record) = 0;
    virtual void BackendClear(DWORD flags, D3DCOLOR color, float z, DWORD stencil) = 0;
    virtual void BackendPresent() = 0;
    virtual void BackendCreateTexture(TextureImpl& texture) = 0;
    virtual void BackendUpdateTexture(TextureImpl& texture, UINT x, UINT y, UINT width, UINT height) = 0;
    virtual void BackendDestroyTexture(TextureImpl& texture) = 0;
    virtual void RecordDraw(const NullDrawRecord&) {}
    // False for a backend that never puts a pixel anywhere: its batches are only counted.
    virtual bool BackendDraws() const { return true; }

    // Frees every geometry record; backends call it from their destructors, while their GPU is still up.
    void FreeAllGeometry();
    // For a backend's destructor: the GPU copies kept of released textures, which it deletes.
    std::vector<unsigned> TakeParkedTextureNames();

    // The wanted state, for the backends' uniforms.
    RenderState state_;
    D3DCOLOR ambient_ = 0;
    D3DMATRIX world_, view_, projection_, texture0_;
    D3DLIGHT9 light_{};
    BOOL lightEnabled_ = FALSE;
    D3DMATERIAL9 material_{};
    const TextureImpl* texture_ = nullptr;
    DWORD fvf_ = 0;
    D3DDeviceCounters frame_;
    float pixelScaleX_ = 1, pixelScaleY_ = 1;

private:
    void ApplyKey(const BatchKey& key);
    void PrepareBatch(const BatchKey& key, std::size_t vertexCount);
    void FlushIfLit();
    GeometryRecord* RecordOf(MeshGeometry& geometry);
    bool TakeParkedCopy(TextureImpl& texture);

    QuadBatch batch_;
    RenderState applied_;
    const TextureImpl* appliedTexture_ = nullptr;
    bool appliedValid_ = false;
    std::unordered_set<GeometryRecord*> records_;
    // The GPU copy of a released texture that showed a picture unchanged, kept for the next texture of that
    // picture at that size and level count: every mission loads the pictures the last one released, and
    // uploading them again was half of a later mission's start on software GL.
    struct ParkedCopy {
        std::shared_ptr<const PreparedPicture> picture;
        UINT width, height;
        DWORD levels;
        unsigned gpuName;
    };
    std::vector<ParkedCopy> parked_;
    D3DDeviceCounters lastFrame_;
    bool drawing_ = true;
};
