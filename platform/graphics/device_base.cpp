// The state machine, batching and accounting that every device backend shares.
#include "platform/graphics/internal/device_base.h"

#include <algorithm>
#include <cstring>

namespace {

bool IsLit(const RenderState& s) {
    return s.Get(StateField::Lighting) != 0;
}

} // namespace

// Transforms start as identity and the material diffuse as opaque white, so a draw made before the
// game sets them keeps its coordinates and its brightness.
D3DDeviceBase::D3DDeviceBase() : state_(RenderState::Defaults()) {
    D3DXMatrixIdentity(&world_);
    D3DXMatrixIdentity(&view_);
    D3DXMatrixIdentity(&projection_);
    D3DXMatrixIdentity(&texture0_);
    material_.Diffuse = {1, 1, 1, 1};
}

// Virtual calls no longer reach the backend here, so a backend calls FreeAllGeometry in its own
// destructor; that empties records_, and this loop then deletes nothing twice.
D3DDeviceBase::~D3DDeviceBase() {
    // Backends free their records while their GPU is still there; whatever is left has no GPU copy.
    for (GeometryRecord* record : records_) delete record;
}

// Setting a packed state sends nothing to the GPU. A waiting batch holds its own copy of the state
// in its key, so the change is noticed when the next draw compares keys.
HRESULT D3DDeviceBase::SetRenderState(D3DRENDERSTATETYPE state, DWORD value) {
    if (state == D3DRS_AMBIENT) {
        // Ambient is a whole colour kept outside the packed state, so no key comparison would
        // notice it. Lit quads already queued must be drawn before the old value is overwritten.
        if (ambient_ != value) FlushIfLit();
        ambient_ = value;
        return D3D_OK;
    }
    StateField field;
    if (!FieldOfRenderState(state, &field)) return D3DERR_INVALIDCALL;
    state_.Set(field, value);
    return D3D_OK;
}

HRESULT D3DDeviceBase::GetRenderState(D3DRENDERSTATETYPE state, DWORD* value) {
    if (!value) return D3DERR_INVALIDCALL;
    if (state == D3DRS_AMBIENT) {
        *value = ambient_;
        return D3D_OK;
    }
    StateField field;
    if (!FieldOfRenderState(state, &field)) return D3DERR_INVALIDCALL;
    *value = state_.Get(field);
    return D3D_OK;
}

HRESULT D3DDeviceBase::SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value) {
    StateField field;
    // Other stages are accepted and ignored before the type is looked at, so even an unknown type
    // succeeds there.
    if (stage != 0) return D3D_OK; // the game uses stage 0 only
    if (!FieldOfTextureStageState(type, &field)) return D3DERR_INVALIDCALL;
    state_.Set(field, value);
    return D3D_OK;
}

HRESULT D3DDeviceBase::SetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD value) {
    StateField field;
    if (sampler != 0) return D3D_OK;
    if (!FieldOfSamplerState(type, &field)) return D3DERR_INVALIDCALL;
    state_.Set(field, value);
    return D3D_OK;
}

HRESULT D3DDeviceBase::SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) {
    if (!matrix) return D3DERR_INVALIDCALL;
    switch (state) {
    case D3DTS_WORLD:
        // No flush is needed for the world or texture matrix: DrawPrimitiveUP applies both to the
        // vertices as it queues them, and DrawGeometry draws at once.
        world_ = *matrix;
        return D3D_OK;
    case D3DTS_TEXTURE0:
        texture0_ = *matrix;
        return D3D_OK;
    case D3DTS_VIEW:
    case D3DTS_PROJECTION: {
        // The comparison must come before the assignment, since target refers to the stored
        // matrix. Setting an equal matrix again leaves the batch growing, and screen batches use
        // neither matrix.
        D3DMATRIX& target = state == D3DTS_VIEW ? view_ : projection_;
        // A world-space batch was transformed for the old camera's matrices only on the GPU side.
        if (!batch_.Empty() && batch_.Key().space == BatchSpace::World && !(target == *matrix)) FlushBatch();
        target = *matrix;
        return D3D_OK;
    }
    }
    return D3DERR_INVALIDCALL;
}

HRESULT D3DDeviceBase::GetTransform(D3DTRANSFORMSTATETYPE state, D3DMATRIX* matrix) {
    if (!matrix) return D3DERR_INVALIDCALL;
    switch (state) {
    case D3DTS_WORLD:
        *matrix = world_;
        return D3D_OK;
    case D3DTS_TEXTURE0:
        *matrix = texture0_;
        return D3D_OK;
    case D3DTS_VIEW:
        *matrix = view_;
        return D3D_OK;
    case D3DTS_PROJECTION:
        *matrix = projection_;
        return D3D_OK;
    }
    return D3DERR_INVALIDCALL;
}

HRESULT D3DDeviceBase::SetLight(DWORD index, const D3DLIGHT9* light) {
    if (!light) return D3DERR_INVALIDCALL;
    if (index != 0) return D3D_OK; // one light is all the game has
    // The new light is not compared with the old one, so setting it again between lit quads splits
    // their batch even when nothing changed.
    FlushIfLit();
    light_ = *light;
    return D3D_OK;
}

HRESULT D3DDeviceBase::LightEnable(DWORD index, BOOL enable) {
    if (index != 0) return D3D_OK;
    FlushIfLit();
    lightEnabled_ = enable ? TRUE : FALSE;
    return D3D_OK;
}

HRESULT D3DDeviceBase::SetMaterial(const D3DMATERIAL9* material) {
    if (!material) return D3DERR_INVALIDCALL;
    // The comparison is by bytes: 0.0 and -0.0 count as different, which costs one extra flush and
    // leaves the picture alike.
    if (std::memcmp(&material_, material, sizeof material_) != 0) FlushIfLit();
    material_ = *material;
    return D3D_OK;
}

HRESULT D3DDeviceBase::SetTexture(DWORD stage, IDirect3DTexture9* texture) {
    if (stage != 0) return D3D_OK;
    auto* impl = static_cast<TextureImpl*>(texture);
    // A texture of another device has no copy here: draw as untextured rather than crash.
    texture_ = impl && impl->Device() == this ? impl : nullptr;
    return D3D_OK;
}

HRESULT D3DDeviceBase::SetFVF(DWORD fvf) {
    fvf_ = fvf;
    return D3D_OK;
}

// Checks the call, finds or starts a batch with the right key, then appends the fan to it. The GPU
// sees nothing until a later flush. Refused calls are not counted.
HRESULT D3DDeviceBase::DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT primitiveCount, const void* vertices,
                                       UINT stride) {
    std::size_t count = QuadBatch::VertexCountOf(type, primitiveCount);
    if (!vertices || stride != sizeof(D3DVERTEX_XYZ_DIFFUSE_TEX1) || count == 0 ||
        count > QuadBatch::kMaxVertices)
        return D3DERR_INVALIDCALL;
    ++frame_.primitivesUP;
    // The texture transform is done on the CPU, so it leaves the key and does not split batches.
    bool count2 = state_.Get(StateField::TexCoordCount2) == D3DTTFF_COUNT2;
    BatchKey key{state_, texture_, BatchSpace::World};
    // Only the key's copy changes; state_ keeps the flag, which DrawGeometry still passes to the
    // backend.
    key.state.Set(StateField::TexCoordCount2, D3DTTFF_DISABLE);
    // This must precede the append: it may flush the old batch and gives an empty one its key.
    PrepareBatch(key, count);
    // Transforming vertices nobody will draw would be most of a long null-device run's time.
    if (drawing_ && BackendDraws())
        batch_.Append(type, primitiveCount, static_cast<const D3DVERTEX_XYZ_DIFFUSE_TEX1*>(vertices), world_,
                      count2 ? &texture0_ : nullptr);
    else
        batch_.AppendSizeOnly(type, primitiveCount);
    // Recorded per call rather than per batch, so merged quads still appear as separate records.
    RecordDraw({NullDrawRecord::PRIMITIVE_UP, texture_, world_, primitiveCount});
    return D3D_OK;
}

// Queues one quad given in screen coordinates, under the caller's state instead of state_.
// recordWorld goes into the draw record alone and does not move the corners.
void D3DDeviceBase::DrawScreenQuad(const TextureImpl* texture, const ScreenCorner corners[4], D3DCOLOR color,
                                   const RenderState& state, NullDrawRecord::Source source,
                                   const D3DMATRIX& recordWorld) {
    if (texture && texture->Device() != this) texture = nullptr;
    PrepareBatch({state, texture, BatchSpace::Screen}, 4);
    batch_.AppendScreenQuad(corners, color);
    RecordDraw({source, texture, recordWorld, 1});
}

// Builds a copy, so the game's own states need no restoring afterwards. What is not set here
// carries over: without forceAlphaBlend, the game's blend switch and factors apply to the quad.
RenderState D3DDeviceBase::ScreenState(bool forceAlphaBlend) const {
    RenderState s = state_;
    s.Set(StateField::ZEnable, FALSE);
    s.Set(StateField::ZWrite, FALSE);
    s.Set(StateField::Cull, D3DCULL_NONE);
    s.Set(StateField::Lighting, FALSE);
    s.Set(StateField::NormalizeNormals, FALSE);
    s.Set(StateField::Specular, FALSE);
    s.Set(StateField::DiffuseSource, D3DMCS_MATERIAL);
    s.Set(StateField::ColorOp, D3DTOP_MODULATE);
    s.Set(StateField::ColorArg1, D3DTA_TEXTURE);
    s.Set(StateField::ColorArg2, D3DTA_DIFFUSE);
    s.Set(StateField::AlphaOp, D3DTOP_MODULATE);
    s.Set(StateField::AlphaArg1, D3DTA_TEXTURE);
    s.Set(StateField::AlphaArg2, D3DTA_DIFFUSE);
    s.Set(StateField::TexCoordCount2, D3DTTFF_DISABLE);
    s.Set(StateField::MinFilter, D3DTEXF_LINEAR);
    s.Set(StateField::MagFilter, D3DTEXF_LINEAR);
    s.Set(StateField::MipFilter, D3DTEXF_LINEAR);
    s.Set(StateField::AddressU, D3DTADDRESS_CLAMP);
    s.Set(StateField::AddressV, D3DTADDRESS_CLAMP);
    if (forceAlphaBlend) {
        s.Set(StateField::AlphaBlend, TRUE);
        s.Set(StateField::SrcBlend, D3DBLEND_SRCALPHA);
        s.Set(StateField::DestBlend, D3DBLEND_INVSRCALPHA);
    }
    return s;
}

// Afterwards the batch has this key and is ready for the vertices. For quads with keys A, A, B,
// the first starts a batch, the second joins it, and the third flushes those 8 vertices and starts
// anew. Flushing cannot make room for more than kMaxVertices, so callers check that first.
void D3DDeviceBase::PrepareBatch(const BatchKey& key, std::size_t vertexCount) {
    if (!batch_.Empty() && (!(batch_.Key() == key) || batch_.WouldOverflow(vertexCount))) FlushBatch();
    if (batch_.Empty()) batch_.Start(key);
}

// With drawing off, the state is still applied and the counters still advance; only the backend's
// draw is left out.
void D3DDeviceBase::FlushBatch() {
    if (batch_.Empty()) return;
    ApplyKey(batch_.Key());
    if (drawing_) BackendDrawBatch(batch_);
    ++frame_.glDraws;
    // Counts what was queued: 30 indices add 10 triangles, even if the backend then drops some as
    // invisible.
    frame_.triangles += std::uint32_t(batch_.IndexCount() / 3);
    batch_.Clear();
}

// Light, material and ambient are not part of the batch key, and the backend reads them when it
// draws. Call this before changing one of them, or queued lit quads would take on the new value.
void D3DDeviceBase::FlushIfLit() {
    if (!batch_.Empty() && IsLit(batch_.Key().state)) FlushBatch();
}

// Sends just what differs from the last key applied. A new state with the same texture counts as 1
// change; after invalidation both are sent again and count as 2. The key's space is not compared
// here, as the backend handles it at the draw.
void D3DDeviceBase::ApplyKey(const BatchKey& key) {
    if (!appliedValid_ || !(applied_ == key.state)) {
        BackendApplyState(key.state);
        applied_ = key.state;
        ++frame_.stateChanges;
    }
    if (!appliedValid_ || appliedTexture_ != key.texture) {
        BackendBindTexture(key.texture);
        appliedTexture_ = key.texture;
        ++frame_.stateChanges;
    }
    // Set last because both tests above read it; set any earlier, it could let the texture bind be
    // skipped.
    appliedValid_ = true;
}

HRESULT D3DDeviceBase::Clear(DWORD count, const void* rects, DWORD flags, D3DCOLOR color, float z,
                             DWORD stencil) {
    if (count != 0 || rects) return D3DERR_INVALIDCALL;
    // Queued quads were issued before the clear, so they must be drawn before it or they would
    // show on top of the cleared picture.
    FlushBatch();
    BackendClear(flags, color, z, stencil);
    return D3D_OK;
}

// Nothing to prepare: the counters start over in Present, not here.
HRESULT D3DDeviceBase::BeginScene() {
    return D3D_OK;
}

HRESULT D3DDeviceBase::EndScene() {
    FlushBatch();
    return D3D_OK;
}

HRESULT D3DDeviceBase::Present(const RECT*, const RECT*, HWND, const void*) {
    FlushBatch();
    BackendPresent();
    // Copied after the flush, so the last batch counts towards the frame it was drawn in.
    lastFrame_ = frame_;
    frame_ = {};
    return D3D_OK;
}

// Finds this device's record for a geometry, or null. The pointer in deviceData may be stale, so
// it is looked up in records_ before it is dereferenced. The last test rejects a geometry that
// carries another one's pointer.
GeometryRecord* D3DDeviceBase::RecordOf(MeshGeometry& geometry) {
    auto* record = static_cast<GeometryRecord*>(geometry.deviceData);
    if (geometry.owner != this || !records_.contains(record) || record->geometry != &geometry) return nullptr;
    return record;
}

void D3DDeviceBase::DrawGeometry(MeshGeometry& geometry, UINT firstIndex, UINT indexCount) {
    ++frame_.meshSubsets;
    // Widening before the sum matters where size_t has 64 bits: 4294967290 + 12 would wrap to 6 in
    // a UINT and pass as a valid range.
    if (indexCount == 0 || std::size_t{firstIndex} + indexCount > geometry.indices.size()) return;
    // Meshes are not batched, so quads queued earlier go first to keep the game's draw order.
    FlushBatch();
    GeometryRecord* record = RecordOf(geometry);
    if (!record) {
        record = new GeometryRecord;
        record->geometry = &geometry;
        record->version = geometry.version + 1; // not yet uploaded
        records_.insert(record);
        geometry.deviceData = record;
        geometry.owner = this;
    }
    // Whoever edits a geometry's vertices or indices must change its version, or the GPU keeps
    // drawing the old buffers.
    if (record->version != geometry.version) {
        BackendUploadGeometry(*record, geometry);
        record->version = geometry.version;
        ++frame_.uploads;
    }
    ApplyKey({state_, texture_, BatchSpace::World});
    // The backend returns how many triangles it left out; the total below still includes them, and
    // nothing is added here while drawing is off.
    if (drawing_) frame_.culledTriangles += BackendDrawGeometry(*record, firstIndex, indexCount);
    ++frame_.glDraws;
    frame_.triangles += indexCount / 3;
    RecordDraw({NullDrawRecord::GEOMETRY, texture_, world_, indexCount});
}

// A second call finds no record and does nothing.
void D3DDeviceBase::ForgetGeometry(MeshGeometry& geometry) {
    if (GeometryRecord* record = RecordOf(geometry)) {
        BackendFreeGeometry(*record);
        records_.erase(record);
        delete record;
    }
    // Done even without a record: after FreeAllGeometry a geometry may still point at one already
    // deleted.
    if (geometry.owner == this) {
        geometry.deviceData = nullptr;
        geometry.owner = nullptr;
    }
}

// The geometries themselves are not touched and keep stale pointers, which RecordOf rejects.
// Backends call this while their GPU context can still be used.
void D3DDeviceBase::FreeAllGeometry() {
    for (GeometryRecord* record : records_) {
        BackendFreeGeometry(*record);
        delete record;
    }
    records_.clear();
}

// Hands the names over: the device forgets them, so the caller must delete them.
std::vector<unsigned> D3DDeviceBase::TakeParkedTextureNames() {
    std::vector<unsigned> names;
    for (const ParkedCopy& copy : parked_) names.push_back(copy.gpuName);
    parked_.clear();
    return names;
}

// Reuses the GPU copy of a destroyed texture with the same picture, size and level count. The name
// moves from the parked list to the texture, so it has one owner at a time.
bool D3DDeviceBase::TakeParkedCopy(TextureImpl& texture) {
    if (!texture.Picture()) return false;
    auto found = std::find_if(parked_.begin(), parked_.end(), [&](const ParkedCopy& copy) {
        return copy.picture == texture.Picture() && copy.width == texture.Width() &&
               copy.height == texture.Height() && copy.levels == texture.GetLevelCount();
    });
    if (found == parked_.end()) return false;
    texture.gpuName = found->gpuName;
    parked_.erase(found);
    return true;
}

void D3DDeviceBase::CreateTextureCopy(TextureImpl& texture) {
    // A reused copy costs no upload and is not counted as one.
    if (TakeParkedCopy(texture)) return;
    BackendCreateTexture(texture);
    ++frame_.uploads;
}

void D3DDeviceBase::UpdateTextureCopy(TextureImpl& texture, UINT x, UINT y, UINT width, UINT height) {
    // Queued glyphs may already sample the old pixels' neighbours; they draw before the change.
    FlushBatch();
    BackendUpdateTexture(texture, x, y, width, height);
    ++frame_.uploads;
}

void D3DDeviceBase::DestroyTextureCopy(TextureImpl& texture) {
    // Queued quads that sample this texture must be drawn while its GPU copy still belongs to it.
    // On an empty batch the flush does nothing, whatever key is left there.
    if (batch_.Key().texture == &texture) FlushBatch();
    // A later texture could be allocated at the same address, and ApplyKey, which compares
    // pointers, would then skip the bind.
    if (appliedTexture_ == &texture) appliedValid_ = false;
    if (texture_ == &texture) texture_ = nullptr;
    if (texture.gpuName != 0 && texture.Picture()) {
        parked_.push_back(
            {texture.Picture(), texture.Width(), texture.Height(), texture.GetLevelCount(), texture.gpuName});
        // The parked entry owns the name now; clearing it here keeps the texture from using or
        // freeing it too.
        texture.gpuName = 0;
        return;
    }
    BackendDestroyTexture(texture);
}

void DeviceSetDrawing(IDirect3DDevice9* device, bool drawing) {
    // A null device, or one not built on D3DDeviceBase, fails the cast and is ignored.
    if (auto* base = dynamic_cast<D3DDeviceBase*>(device)) base->SetDrawing(drawing);
}
