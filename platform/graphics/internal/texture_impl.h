// Private to the layer: the texture object behind IDirect3DTexture9.
//
// Level 0 is kept on the CPU as ARGB (what GetTexel reads and what the device uploads); the GPU copy
// belongs to the device that made the texture, which the texture holds a reference to, so the device
// outlives every texture it made. `levels` is the mip count the GPU copy has (1, or the full chain).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/base/live_resources.h"
#include "platform/graphics/internal/picture_cache.h"
#include "platform/graphics/internal/texture_host.h"
#include "platform/graphics/texture.h"

class TextureImpl final : public IDirect3DTexture9 {
public:
    // Uploads to the device at once (a GL device makes its GL texture here).
    // `picture`, when the pixels come from one, gives the smaller levels of a full chain.
    TextureImpl(TextureHost* device, UINT width, UINT height, DWORD levels, std::vector<std::uint32_t> argb,
                std::shared_ptr<const PreparedPicture> picture = nullptr);
    ~TextureImpl() override;

    HRESULT GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) override;
    DWORD GetLevelCount() override { return levels_; }
    DWORD Levels() const { return levels_; }
    D3DCOLOR GetTexel(UINT x, UINT y) const override;

    const TextureHost* Device() const { return device_; }
    UINT Width() const { return width_; }
    UINT Height() const { return height_; }
    const std::vector<std::uint32_t>& Pixels() const { return argb_; }
    // The picture the pixels are, unchanged; null for pixels of the layer's own or changed since.
    const std::shared_ptr<const PreparedPicture>& Picture() const { return picture_; }
    // The pixels of a level, max(1, Width() >> level) × max(1, Height() >> level); null for a level that
    // only the device can make (a texture without a picture behind it).
    const std::vector<std::uint32_t>* LevelPixels(UINT level) const;
    // For textures the layer draws into (the glyph atlas): change pixels, then UpdateRegion.
    std::vector<std::uint32_t>& MutablePixels() { return argb_; }
    void UpdateRegion(UINT x, UINT y, UINT width, UINT height);

    // The backend's handle for the GPU copy (GL texture name); 0 for none.
    unsigned gpuName = 0;
    // Every texel's alpha is 255, so the texture cannot make a fragment translucent.
    bool opaque = false;

private:
    TextureHost* device_;
    UINT width_;
    UINT height_;
    DWORD levels_;
    std::vector<std::uint32_t> argb_;
    std::shared_ptr<const PreparedPicture> picture_;
    LiveToken<LiveKind::TEXTURE> live_;
};
