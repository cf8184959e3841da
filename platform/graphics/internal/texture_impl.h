// Private to the layer: the texture object behind IDirect3DTexture9.
//
// Level 0 is kept on the CPU as ARGB (what GetTexel reads and what the device uploads): a texture made
// from a picture reads the picture's own pixels, shared with every other texture of it, and takes a
// copy of its own only once something asks to change them. The GPU copy belongs to the device that made
// the texture, which the texture holds a reference to, so the device outlives every texture it made.
// `levels` is the mip count the GPU copy has (1, or the full chain).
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
    // Uploads to the device at once (a GL device makes its GL texture here). A texture of a picture
    // has the picture's size and pixels, and the smaller levels of a full chain from it.
    TextureImpl(TextureHost* device, UINT width, UINT height, DWORD levels, std::vector<std::uint32_t> argb);
    TextureImpl(TextureHost* device, DWORD levels, std::shared_ptr<const PreparedPicture> picture);
    ~TextureImpl() override;

    HRESULT GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) override;
    DWORD GetLevelCount() override { return levels_; }
    DWORD Levels() const { return levels_; }
    D3DCOLOR GetTexel(UINT x, UINT y) const override;

    const TextureHost* Device() const { return device_; }
    UINT Width() const { return width_; }
    UINT Height() const { return height_; }
    const std::vector<std::uint32_t>& Pixels() const { return shared_ ? picture_->argb : argb_; }
    // The picture the pixels are, unchanged; null for pixels of the layer's own or changed since.
    const std::shared_ptr<const PreparedPicture>& Picture() const { return picture_; }
    // The pixels of a level, max(1, Width() >> level) × max(1, Height() >> level); null for a level that
    // only the device can make (a texture without a picture behind it).
    const std::vector<std::uint32_t>* LevelPixels(UINT level) const;
    // For textures the layer draws into (the glyph atlas): change pixels, then UpdateRegion.
    std::vector<std::uint32_t>& MutablePixels();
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
    std::vector<std::uint32_t> argb_; // empty while the pixels are the picture's (shared_)
    std::shared_ptr<const PreparedPicture> picture_;
    bool shared_ = false;
    LiveToken<LiveKind::TEXTURE> live_;
};
