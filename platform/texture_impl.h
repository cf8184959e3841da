// Private to the layer: the texture object behind IDirect3DTexture9.
//
// Level 0 is kept on the CPU as ARGB (what GetTexel reads and what the device uploads); the GPU copy
// belongs to the device that made the texture, which the texture holds a reference to, so the device
// outlives every texture it made. `levels` is the mip count the GPU copy has (1, or the full chain).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/live_resources.h"
#include "platform/texture.h"

class D3DDeviceBase;

class TextureImpl final : public IDirect3DTexture9 {
public:
    // Uploads to the device at once (a GL device makes its GL texture here).
    TextureImpl(D3DDeviceBase* device, UINT width, UINT height, DWORD levels,
                std::vector<std::uint32_t> argb);
    ~TextureImpl() override;

    HRESULT GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) override;
    DWORD GetLevelCount() override { return levels_; }
    D3DCOLOR GetTexel(UINT x, UINT y) const override;

    D3DDeviceBase* Device() const { return device_; }
    UINT Width() const { return width_; }
    UINT Height() const { return height_; }
    const std::vector<std::uint32_t>& Pixels() const { return argb_; }
    // For textures the layer draws into (the glyph atlas): change pixels, then UpdateRegion.
    std::vector<std::uint32_t>& MutablePixels() { return argb_; }
    void UpdateRegion(UINT x, UINT y, UINT width, UINT height);

    // The backend's handle for the GPU copy (GL texture name); 0 for none.
    unsigned gpuName = 0;
    // Set by the GL backend: every texel's alpha is 255, so it cannot make a fragment translucent.
    bool opaque = false;

private:
    D3DDeviceBase* device_;
    UINT width_;
    UINT height_;
    DWORD levels_;
    std::vector<std::uint32_t> argb_;
    LiveToken<LiveKind::TEXTURE> live_;
};
