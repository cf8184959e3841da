// Private to the layer: the game's typeface, found through fontconfig and opened with FreeType.
//
// FindJapaneseGothicFile asks for IPAPGothic first, then for any font that covers Japanese; empty when
// there is neither. FontFace opens a file at a cell height in pixels (ascender plus descender, as the
// Windows font mapper measures a cell), times a scale for a back buffer with more pixels than the game's
// screen, and rasterises antialiased glyphs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct FT_LibraryRec_;
struct FT_FaceRec_;

struct GlyphBitmap {
    int width = 0, rows = 0;
    int left = 0, top = 0;              // bitmap origin relative to the pen on the baseline, y up
    std::int32_t advance = 0;           // 26.6 pixels
    std::vector<std::uint8_t> coverage; // width × rows, 0..255
};

std::string FindJapaneseGothicFile();

class FontFace {
public:
    FontFace() = default;
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    bool Open(const std::string& path, int cellHeight, float scale = 1);
    void Close();
    int Ascender() const { return ascender_; }
    // False for a code point the face cannot render (it then has no glyph, not even a box).
    bool Render(char32_t codePoint, GlyphBitmap* out);
    // The glyph's advance as Render gives it, without rasterising; 0 for a code point without a glyph.
    std::int32_t Advance(char32_t codePoint);

private:
    bool Load(char32_t codePoint);

    FT_LibraryRec_* library_ = nullptr;
    FT_FaceRec_* face_ = nullptr;
    int ascender_ = 0;
};
