// Private to the layer: the glyphs a font has drawn, rasterised once each into one texture.
//
// Prepare rasterises the code points not yet in the atlas (shelf packing, one texel of space around each
// glyph) and uploads the changed rows once; Find then gives a glyph's place. When the texture is full it
// is emptied and refilled with what the text at hand needs: old glyphs come back on demand. Texels are
// white with the glyph's coverage as alpha, so the text colour modulates them. Glyphs drawn at a larger
// size than the text is laid out at take their advances from the face the layout is made with, so the
// text keeps its place and width in the game's pixels at every size.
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
    // `layout` gives the advances, `face` the glyphs (the same face, or null, for text drawn at the size
    // it is laid out at). `size` is the texture's side.
    GlyphAtlas(D3DDeviceBase* device, FontFace* face, FontFace* layout = nullptr, int size = 1024);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    void Prepare(const std::u32string& text);
    // Null for a code point the face has no glyph for.
    const AtlasGlyph* Find(char32_t codePoint) const;
    TextureImpl* Texture() const { return texture_; }
    int Size() const { return size_; }

private:
    bool Place(char32_t codePoint);
    void Reset();

    FontFace* face_;
    FontFace* layout_;
    int size_;
    TextureImpl* texture_;
    std::unordered_map<char32_t, AtlasGlyph> glyphs_;
    std::unordered_map<char32_t, bool> missing_;
    int shelfX_ = 1, shelfY_ = 1, shelfHeight_ = 0;
    int dirtyTop_, dirtyBottom_ = 0;
};
