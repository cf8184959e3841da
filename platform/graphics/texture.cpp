// Textures: the CPU copy every device keeps, and the D3DX calls that load pictures into them.
#include "platform/graphics/texture.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <string>

#include "platform/graphics/internal/picture_cache.h"
#include "platform/base/report_once.h"
#include "platform/files/localised_file.h"
#include "platform/graphics/internal/texture_impl.h"

TextureImpl::TextureImpl(TextureHost* device, UINT width, UINT height, DWORD levels,
                         std::vector<std::uint32_t> argb)
    : device_(device), width_(width), height_(height), levels_(levels), argb_(std::move(argb)) {
    // The device is held before it makes its copy; the destructor undoes the two in reverse, so
    // the copy is destroyed while the device is still held.
    device_->HoldForTexture();
    device_->CreateTextureCopy(*this);
}

// The sizes are read from the parameter that picture_ then takes by move, so width_ and height_
// must stay declared before picture_ in the class: members initialise in declaration order, not in
// this list's.
TextureImpl::TextureImpl(TextureHost* device, DWORD levels, std::shared_ptr<const PreparedPicture> picture)
    : device_(device), width_(picture->width), height_(picture->height), levels_(levels),
      picture_(std::move(picture)), shared_(true) {
    // Set before the device is handed this texture, so the flag already holds when the copy is
    // made.
    opaque = picture_->opaque;
    device_->HoldForTexture();
    device_->CreateTextureCopy(*this);
}

TextureImpl::~TextureImpl() {
    device_->DestroyTextureCopy(*this);
    device_->LetGoForTexture();
}

HRESULT TextureImpl::GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) {
    if (!desc || level >= levels_) return D3DERR_INVALIDCALL;
    desc->Format = D3DFMT_A8R8G8B8;
    desc->Pool = D3DPOOL_MANAGED;
    // Each level halves the size but never drops below 1: level 7 of a 256 by 64 texture is 2 by
    // 1.
    desc->Width = std::max(1u, width_ >> level);
    desc->Height = std::max(1u, height_ >> level);
    return D3D_OK;
}

D3DCOLOR TextureImpl::GetTexel(UINT x, UINT y) const {
    if (x >= width_ || y >= height_) return 0;
    return Pixels()[std::size_t(y) * width_ + x];
}

// The chain starts at level 1, hence the index level - 1. Null means no pixels are kept for that
// level, as for each smaller level once UpdateRegion has dropped the picture.
const std::vector<std::uint32_t>* TextureImpl::LevelPixels(UINT level) const {
    if (level == 0) return &Pixels();
    if (!picture_ || level >= levels_) return nullptr;
    const auto& chain = MipChainOf(*picture_);
    return level - 1 < chain.size() ? &chain[level - 1] : nullptr;
}

// Copies the shared pixels on the first call only; later calls return the same private copy with
// its edits.
std::vector<std::uint32_t>& TextureImpl::MutablePixels() {
    if (shared_) argb_ = picture_->argb; // the picture stays as it is for the textures sharing it
    shared_ = false;
    return argb_;
}

void TextureImpl::UpdateRegion(UINT x, UINT y, UINT width, UINT height) {
    // Must come before the reset below, since a shared texture still copies its pixels out of
    // picture_.
    MutablePixels();
    // The new pixels are not scanned for alpha, so the texture can no longer be taken as opaque.
    opaque = false;
    picture_.reset(); // the smaller levels were made from the pixels as they were
    if (width == 0 || height == 0 || x + width > width_ || y + height > height_) return;
    device_->UpdateTextureCopy(*this, x, y, width, height);
}

namespace {

void ReportLoadFailure(const char* path, const std::string& why) {
    if (FirstReportOf(path))
        std::fprintf(stderr, "velkaro: cannot load picture %s: %s\n", path, why.c_str());
}

DWORD FullMipCount(UINT width, UINT height) {
    // The longer side decides: 256 by 64 gives 9 levels, 256 down to 1.
    return DWORD(std::bit_width(std::max(width, height)));
}

bool IsDefaultSize(UINT size) {
    return size == 0 || size == D3DX_DEFAULT;
}

} // namespace

HRESULT D3DXCreateTextureFromFileExA(IDirect3DDevice9* device, const char* path, UINT width, UINT height,
                                     UINT mipLevels, DWORD, D3DFORMAT, D3DPOOL, DWORD, DWORD,
                                     D3DCOLOR colorKey, D3DXIMAGE_INFO* srcInfo, void*,
                                     IDirect3DTexture9** texture) {
    // Cleared before any check, so every failure below leaves the caller a null texture.
    if (texture) *texture = nullptr;
    // A null device casts to null too, so the one test below covers both cases.
    auto* base = dynamic_cast<TextureHost*>(device);
    if (!base || !path || !texture) return D3DERR_INVALIDCALL;
    std::string why;
    // A picture with words is taken in the player's language where that language has its own.
    const std::string file = LocalisedFile(path);
    std::shared_ptr<const PreparedPicture> picture = PreparePicture(
        file.c_str(), IsDefaultSize(width) ? 0 : width, IsDefaultSize(height) ? 0 : height, colorKey, &why);
    if (!picture) {
        ReportLoadFailure(file.c_str(), why);
        return D3DERR_NOTAVAILABLE;
    }
    // The size in the file, which differs from the texture's own when the picture was rescaled.
    if (srcInfo) *srcInfo = {picture->fileWidth, picture->fileHeight};
    UINT w = picture->width, h = picture->height;
    // A request beyond the full chain is cut down: 20 levels for a 64 by 64 picture become 7.
    DWORD levels = (mipLevels == 0 || mipLevels == D3DX_DEFAULT)
                       ? FullMipCount(w, h)
                       : std::min<DWORD>(mipLevels, FullMipCount(w, h));
    *texture = new TextureImpl(base, levels, picture);
    return D3D_OK;
}

HRESULT D3DXCreateTextureFromFileA(IDirect3DDevice9* device, const char* path, IDirect3DTexture9** texture) {
    // The format, pool and filter values only fill the parameter list, as the function called
    // leaves those parameters unnamed and unused.
    return D3DXCreateTextureFromFileExA(device, path, D3DX_DEFAULT, D3DX_DEFAULT, D3DX_DEFAULT, 0,
                                        D3DFMT_UNKNOWN, D3DPOOL_MANAGED, D3DX_FILTER_LINEAR,
                                        D3DX_FILTER_LINEAR, 0, nullptr, nullptr, texture);
}
