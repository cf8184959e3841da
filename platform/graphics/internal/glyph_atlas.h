// Private to the layer: the glyphs a font has drawn, rasterised once each into one texture.
//
// Prepare rasterises the code points not yet in the atlas (shelf packing, one texel of space around each
// glyph) and uploads the changed rows once; Find then gives a glyph's place. When the texture is full it
// is emptied and refilled with what the text at hand needs: old glyphs come back on demand. Texels are
// white with the glyph's coverage as alpha, so the text colour modulates them.
#pragma once

#include <string>
#include <unordered_map>

#include "platform/graphics/internal/font_face.h"
#include "platform/graphics/internal/texture_impl.h"

class D3DDeviceBase;

struct AtlasGlyph {
    int x = 0, y = 0, width = 0, height = 0; // texels
    int left = 0, top = 0;                   // as GlyphBitmap
    std::int32_t advance = 0;                // 26.6 pixels
};

class GlyphAtlas {
public:
    static constexpr int kSize = 1024;

    GlyphAtlas(D3DDeviceBase* device, FontFace* face);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    void Prepare(const std::u32string& text);
    // Null for a code point the face has no glyph for.
    const AtlasGlyph* Find(char32_t codePoint) const;
    TextureImpl* Texture() const { return texture_; }

private:
    bool Place(char32_t codePoint);
    void Reset();

    FontFace* face_;
    TextureImpl* texture_;
    std::unordered_map<char32_t, AtlasGlyph> glyphs_;
    std::unordered_map<char32_t, bool> missing_;
    int shelfX_ = 1, shelfY_ = 1, shelfHeight_ = 0;
    int dirtyTop_ = kSize, dirtyBottom_ = 0;
};
