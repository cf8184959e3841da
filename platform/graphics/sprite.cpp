// ID3DXSprite: screen-space pictures through the device's screen quads.
//
// Begin flushes what the 3D scene had queued, so a sprite always draws over it; Draw maps the source
// rectangle's corners by (p − centre + position) × transform and queues one quad; End flushes.
#include "platform/graphics/sprite.h"

#include "platform/graphics/internal/device_base.h"
#include "platform/base/live_resources.h"

namespace {

// Turns each Draw into four corners in back-buffer pixels and passes them to the device, which
// does the queuing and drawing. The sprite itself keeps just the transform, the blend choice made
// in Begin and whether a Begin is open. Begin inside an open pair, and Draw or End outside one,
// return D3DERR_INVALIDCALL and change nothing.
class Sprite final : public ID3DXSprite {
public:
    explicit Sprite(D3DDeviceBase* device) : device_(device) {
        device_->AddRef();
        D3DXMatrixIdentity(&transform_);
    }
    ~Sprite() override {
        // Quads still queued are flushed while the sprite's reference still holds the device.
        if (begun_) End();
        device_->Release();
    }

    HRESULT Begin(DWORD flags) override {
        if (begun_) return D3DERR_INVALIDCALL;
        device_->FlushBatch();
        begun_ = true;
        forceAlphaBlend_ = (flags & D3DXSPRITE_ALPHABLEND) != 0;
        return D3D_OK;
    }

    // Allowed at any time, and kept across End. Corners are computed in Draw, so quads queued
    // earlier keep the positions they had.
    HRESULT SetTransform(const D3DXMATRIX* transform) override {
        if (!transform) return D3DERR_INVALIDCALL;
        transform_ = *transform;
        return D3D_OK;
    }

    HRESULT Draw(IDirect3DTexture9* texture, const RECT* src, const D3DXVECTOR3* center,
                 const D3DXVECTOR3* position, D3DCOLOR color) override;

    HRESULT End() override {
        if (!begun_) return D3DERR_INVALIDCALL;
        device_->FlushBatch();
        begun_ = false;
        return D3D_OK;
    }

private:
    ScreenCorner Corner(float px, float py, const D3DXVECTOR3& offset, float invW, float invH,
                        const RECT& src) const;

    D3DDeviceBase* device_;
    D3DXMATRIX transform_;
    bool begun_ = false;
    bool forceAlphaBlend_ = false;
    LiveToken<LiveKind::SPRITE> live_;
};

ScreenCorner Sprite::Corner(float px, float py, const D3DXVECTOR3& offset, float invW, float invH,
                            const RECT& src) const {
    float x = px + offset.x, y = py + offset.y, z = offset.z;
    const D3DXMATRIX& m = transform_;
    // The result's w is not computed, so a transform with perspective has no such effect. Texture
    // coordinates ignore the transform: 16 pixels into a rectangle starting at 32, on a texture
    // 128 wide, u is 48 / 128 = 0.375.
    return {x * m._11 + y * m._21 + z * m._31 + m._41, x * m._12 + y * m._22 + z * m._32 + m._42,
            (src.left + px) * invW, (src.top + py) * invH};
}

HRESULT Sprite::Draw(IDirect3DTexture9* texture, const RECT* src, const D3DXVECTOR3* center,
                     const D3DXVECTOR3* position, D3DCOLOR color) {
    // Without a texture there is no size to draw: a missing picture shows nothing.
    auto* impl = static_cast<TextureImpl*>(texture);
    // A texture made by another device is refused too.
    if (!begun_ || !impl || impl->Device() != device_) return D3DERR_INVALIDCALL;
    device_->CountSprite();
    RECT r = src ? *src : RECT{0, 0, LONG(impl->Width()), LONG(impl->Height())};
    D3DXVECTOR3 c = center ? *center : D3DXVECTOR3{};
    D3DXVECTOR3 p = position ? *position : D3DXVECTOR3{};
    D3DXVECTOR3 offset = p - c;
    float w = float(r.right - r.left), h = float(r.bottom - r.top);
    // Divides by the whole texture's size, not the rectangle's, because src is given in texels of
    // the whole texture.
    float invW = 1.0f / float(impl->Width()), invH = 1.0f / float(impl->Height());
    // The corners go round the outline from the top left; QuadBatch::AppendScreenQuad builds its
    // fan from corners in such an order, and a zigzag would fold the quad over itself.
    ScreenCorner corners[4] = {Corner(0, 0, offset, invW, invH, r), Corner(w, 0, offset, invW, invH, r),
                               Corner(w, h, offset, invW, invH, r), Corner(0, h, offset, invW, invH, r)};
    device_->DrawScreenQuad(impl, corners, color, device_->ScreenState(forceAlphaBlend_),
                            NullDrawRecord::SPRITE, transform_);
    return D3D_OK;
}

} // namespace

HRESULT D3DXCreateSprite(IDirect3DDevice9* device, ID3DXSprite** sprite) {
    // Cleared first, so a failed call leaves the caller with null instead of an old pointer.
    if (sprite) *sprite = nullptr;
    // The cast gives null both for a null device and for one of another class, so one test covers
    // both.
    auto* base = dynamic_cast<D3DDeviceBase*>(device);
    if (!base || !sprite) return D3DERR_INVALIDCALL;
    *sprite = new Sprite(base);
    return D3D_OK;
}
