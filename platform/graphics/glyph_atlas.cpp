// Shelf packing and upload of glyph bitmaps.
#include "platform/graphics/internal/glyph_atlas.h"

#include <algorithm>

#include "platform/graphics/internal/device_base.h"

namespace {
// Fully transparent white, so filtering at a glyph's edge never pulls in a dark fringe.
constexpr std::uint32_t kClearTexel = 0x00FFFFFFu;
} // namespace

// layout_ stays null unless it is a second face, and Place then takes the advance from the bitmap.
// dirtyTop_ starts at size_ so that the first glyph's row replaces it.
GlyphAtlas::GlyphAtlas(D3DDeviceBase* device, FontFace* face, FontFace* layout, int size)
    : face_(face), layout_(layout && layout != face ? layout : nullptr), size_(size),
      texture_(new TextureImpl(device, UINT(size), UINT(size), 1,
                               std::vector<std::uint32_t>(std::size_t(size) * size, kClearTexel))),
      dirtyTop_(size) {}

GlyphAtlas::~GlyphAtlas() {
    texture_->Release();
}

// Places the glyphs not seen before, then uploads the changed rows in one go. A call may empty the
// atlas, so pointers from an earlier Find do not outlast it.
void GlyphAtlas::Prepare(const std::u32string& text) {
    for (char32_t c : text) {
        if (c == U'\n' || glyphs_.contains(c) || missing_.contains(c)) continue;
        if (!Place(c)) {
            // Full: start again with an empty texture; glyphs of earlier texts are already drawn.
            Reset();
            // From the first character again, since Reset also dropped the glyphs this text had
            // already placed.
            Prepare(text);
            return;
        }
    }
    if (dirtyTop_ < dirtyBottom_) {
        texture_->UpdateRegion(0, UINT(dirtyTop_), size_, UINT(dirtyBottom_ - dirtyTop_));
        dirtyTop_ = size_;
        dirtyBottom_ = 0;
    }
}

const AtlasGlyph* GlyphAtlas::Find(char32_t codePoint) const {
    auto found = glyphs_.find(codePoint);
    return found == glyphs_.end() ? nullptr : &found->second;
}

// False means only that the atlas is full. A glyph that cannot be drawn is noted in missing_ and
// counts as done.
bool GlyphAtlas::Place(char32_t codePoint) {
    GlyphBitmap bitmap;
    if (!face_->Render(codePoint, &bitmap)) {
        missing_[codePoint] = true;
        return true;
    }
    // Leaves a texel on both sides: at size 256 the widest glyph is 254. A larger one would not
    // fit even after Reset, and Prepare would start over endlessly.
    if (bitmap.width + 2 > size_ || bitmap.rows + 2 > size_) {
        missing_[codePoint] = true;
        return true;
    }
    if (shelfX_ + bitmap.width + 1 > size_) {
        shelfX_ = 1;
        shelfY_ += shelfHeight_ + 1;
        shelfHeight_ = 0;
    }
    if (shelfY_ + bitmap.rows + 1 > size_) return false;
    std::int32_t advance = layout_ ? layout_->Advance(codePoint) : bitmap.advance;
    AtlasGlyph glyph{shelfX_, shelfY_, bitmap.width, bitmap.rows, bitmap.left, bitmap.top, advance};
    std::vector<std::uint32_t>& pixels = texture_->MutablePixels();
    for (int y = 0; y < bitmap.rows; ++y)
        for (int x = 0; x < bitmap.width; ++x)
            pixels[std::size_t(glyph.y + y) * size_ + glyph.x + x] =
                (std::uint32_t(bitmap.coverage[std::size_t(y) * bitmap.width + x]) << 24) | 0x00FFFFFFu;
    // The extra texel keeps filtering from reading the neighbouring glyph.
    shelfX_ += bitmap.width + 1;
    shelfHeight_ = std::max(shelfHeight_, bitmap.rows);
    dirtyTop_ = std::min(dirtyTop_, glyph.y);
    dirtyBottom_ = std::max(dirtyBottom_, glyph.y + bitmap.rows);
    glyphs_.emplace(codePoint, glyph);
    return true;
}

void GlyphAtlas::Reset() {
    glyphs_.clear();
    std::fill(texture_->MutablePixels().begin(), texture_->MutablePixels().end(), kClearTexel);
    shelfX_ = shelfY_ = 1;
    shelfHeight_ = 0;
    // Every row is dirty, so the next upload also wipes the old glyphs from the texture.
    dirtyTop_ = 0;
    dirtyBottom_ = size_;
}
