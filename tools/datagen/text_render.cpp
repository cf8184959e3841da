// FreeType text into masks (see text_render.h).
#include "text_render.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace datagen {
namespace {

// Turns UTF-8 text into coverage masks with FreeType and paints them on a canvas in layers.
// RenderText decodes the string, loads each glyph through the calling thread's own face, adds the
// bitmaps into one mask and finds the box of visible ink. MeasureText and DrawText both go through
// it, so a measured width agrees with what is drawn. The font is looked up once per process and
// opened once per thread; if either step fails, the process exits.
std::u32string DecodeUtf8(const std::string& s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        char32_t cp;
        int n;
        // The lead byte's high bits give the sequence length, and the mask keeps its payload bits.
        // The input is expected to be well-formed UTF-8.
        if (c < 0x80) {
            cp = c;
            n = 1;
        } else if ((c >> 5) == 6) {
            cp = c & 0x1F;
            n = 2;
        } else if ((c >> 4) == 14) {
            cp = c & 0x0F;
            n = 3;
        } else {
            cp = c & 0x07;
            n = 4;
        }
        // Each continuation byte adds six bits: E3 81 82 goes 0x3, 0xC1, 0x3042. The bound on i +
        // k stops a sequence cut off by the end of the string from reading past it.
        for (int k = 1; k < n && i + k < s.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += static_cast<std::size_t>(n);
    }
    return out;
}

std::string FindFont() {
    FcInit();
    std::string path;
    // Sets path only if the match passes the check below, so an empty path afterwards means that
    // this pattern failed.
    auto tryPattern = [&](const char* name) {
        FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(name));
        FcConfigSubstitute(nullptr, pat, FcMatchPattern);
        FcDefaultSubstitute(pat);
        FcResult result;
        FcPattern* match = FcFontMatch(nullptr, pat, &result);
        if (match) {
            FcChar8* file = nullptr;
            FcCharSet* cs = nullptr;
            // Fontconfig returns its nearest match even when the named font is absent, so the
            // result is tested for one hiragana and one kanji character.
            bool japanese = FcPatternGetCharSet(match, FC_CHARSET, 0, &cs) == FcResultMatch &&
                            FcCharSetHasChar(cs, 0x3042) && FcCharSetHasChar(cs, 0x6226);
            // The file name and the character set belong to the match, so the path is copied into
            // the string before the pattern is destroyed.
            if (japanese && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
                path = reinterpret_cast<const char*>(file);
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pat);
    };
    tryPattern("IPAPGothic");
    if (path.empty()) tryPattern(":lang=ja");
    FcFini(); // only the path was wanted
    if (path.empty()) {
        std::fprintf(stderr, "datagen: no font covering Japanese was found (install fonts-ipafont-gothic)\n");
        std::exit(1);
    }
    return path;
}

// Owns one FreeType library and the face opened from it. Copying it would release both handles
// twice; use it through Face().
struct FontFace {
    FT_Library lib = nullptr;
    FT_Face face = nullptr;
    std::string path;

    FontFace() {
        static const std::string found = FindFont(); // fontconfig is asked once, under the static's guard
        path = found;
        if (FT_Init_FreeType(&lib) != 0 || FT_New_Face(lib, path.c_str(), 0, &face) != 0) {
            std::fprintf(stderr, "datagen: cannot open the font %s\n", path.c_str());
            std::exit(1);
        }
    }
    ~FontFace() {
        // The face goes first, because closing the library also frees the faces that belong to it.
        FT_Done_Face(face);
        FT_Done_FreeType(lib);
    }
};

// FreeType faces are not shared between threads: each generator thread opens its own.
FontFace& Face() {
    // Built on a thread's first call and released when that thread ends, so the returned reference
    // must not outlive the thread or be passed to another.
    thread_local FontFace f;
    return f;
}

// left runs from the pen to the bitmap's left edge, and top from the baseline up to its first row.
// bits holds width * rows coverage bytes without row padding.
struct Glyph {
    int left, top, width, rows;
    std::vector<unsigned char> bits;
    float advance;
};

Glyph LoadGlyph(char32_t cp, const TextStyle& st) {
    FT_Face face = Face().face;
    // Size and transform are set for every glyph because one face serves all styles on the thread.
    // FreeType takes 1/64 units, and at 72 dpi a point is a pixel, so size 32 is passed as 2048.
    FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(st.size * 64.0f), 72, 72);
    FT_Matrix m;
    m.xx = static_cast<FT_Fixed>(st.stretchX * 65536.0f);
    // Shears x by height above the baseline: a slant of 0.2 moves a point 10 pixels up by 2 pixels
    // to the right.
    m.xy = static_cast<FT_Fixed>(st.slant * 65536.0f);
    m.yx = 0;
    m.yy = 0x10000;
    FT_Set_Transform(face, &m, nullptr);
    Glyph g{};
    // A glyph that cannot be loaded comes back zeroed: it draws nothing and moves the pen by the
    // tracking alone. Embedded bitmaps are refused because the transform and the emboldening need
    // an outline.
    if (FT_Load_Char(face, cp, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) != 0) return g;
    FT_GlyphSlot slot = face->glyph;
    if (st.bold > 0.0f && slot->format == FT_GLYPH_FORMAT_OUTLINE)
        FT_Outline_Embolden(&slot->outline, static_cast<FT_Pos>(st.bold * 64.0f));
    FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL);
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.width = static_cast<int>(slot->bitmap.width);
    g.rows = static_cast<int>(slot->bitmap.rows);
    // Copied out now, since the slot is reused by the next load. pitch is the stride of a source
    // row and may exceed the width.
    for (int y = 0; y < g.rows; ++y)
        for (int x = 0; x < g.width; ++x) g.bits.push_back(slot->bitmap.buffer[y * slot->bitmap.pitch + x]);
    // The advance is in 1/64 pixel; the bold strength is added to make room for the thicker
    // outline.
    g.advance = static_cast<float>(slot->advance.x) / 64.0f + st.bold;
    return g;
}

} // namespace

const std::string& FontPath() {
    return Face().path;
}

TextBlock RenderText(const std::string& utf8, const TextStyle& style) {
    std::u32string text = DecodeUtf8(utf8);
    std::vector<Glyph> glyphs;
    float pen = 0.0f;
    std::vector<float> pens;
    for (char32_t cp : text) {
        glyphs.push_back(LoadGlyph(cp, style));
        pens.push_back(pen);
        pen += glyphs.back().advance + style.tracking;
    }
    FT_Face face = Face().face;
    // Set again for the metrics below: with empty text no glyph was loaded, and the face could
    // still have the size of an earlier call.
    FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(style.size * 64.0f), 72, 72);
    float ascender = static_cast<float>(face->size->metrics.ascender) / 64.0f;
    // FreeType's descender is negative below the baseline, hence the sign change.
    float descender = static_cast<float>(-face->size->metrics.descender) / 64.0f;
    // Margin for ink that leaves its advance box, such as slanted or emboldened strokes. Size 32
    // with bold 1 gives 11 + 2 = 13 pixels per side.
    int pad = static_cast<int>(std::ceil(style.size * 0.3f + style.bold)) + 2;
    int baseline = static_cast<int>(std::ceil(ascender)) + pad;
    int width = static_cast<int>(std::ceil(pen)) + 2 * pad;
    int height = baseline + static_cast<int>(std::ceil(descender)) + pad;
    TextBlock tb;
    tb.mask = Mask(width, height);
    // The loop adds tracking after the last glyph too; it is taken off here.
    tb.advance = pen - style.tracking;
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const Glyph& g = glyphs[i];
        // Pens add up as fractions and are floored separately for each glyph, so rounding does not
        // build up along the line.
        int ox = pad + static_cast<int>(std::floor(pens[i])) + g.left;
        int oy = baseline - g.top;
        for (int y = 0; y < g.rows; ++y)
            for (int x = 0; x < g.width; ++x) {
                int tx = ox + x, ty = oy + y;
                if (tx < 0 || ty < 0 || tx >= width || ty >= height) continue;
                float v = static_cast<float>(g.bits[static_cast<std::size_t>(y) * g.width + x]) / 255.0f;
                float& d = tb.mask.At(tx, ty);
                // Neighbouring glyphs may overlap, so coverage adds up and is capped at full.
                d = std::min(1.0f, d + v);
            }
    }
    // The box starts inside out, so the first inked pixel sets all four sides. Right and bottom
    // are exclusive, and coverage of 0.02 or less does not count as ink.
    tb.inkTop = height;
    tb.inkBottom = 0;
    tb.inkLeft = width;
    tb.inkRight = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (tb.mask.At(x, y) > 0.02f) {
                tb.inkTop = std::min(tb.inkTop, y);
                tb.inkBottom = std::max(tb.inkBottom, y + 1);
                tb.inkLeft = std::min(tb.inkLeft, x);
                tb.inkRight = std::max(tb.inkRight, x + 1);
            }
    // With no ink at all the box is still inside out; zeros give it a width and height of 0.
    if (tb.inkTop >= tb.inkBottom) tb.inkTop = tb.inkBottom = tb.inkLeft = tb.inkRight = 0;
    return tb;
}

// Does a full render to get the ink width, so spaces at either end do not count.
float MeasureText(const std::string& utf8, const TextStyle& style) {
    TextBlock tb = RenderText(utf8, style);
    return static_cast<float>(tb.inkRight - tb.inkLeft);
}

float DrawText(Canvas& canvas, const std::string& utf8, const TextStyle& style, const TextLook& look, float x,
               float y, HAlign h, VAlign v) {
    TextBlock tb = RenderText(utf8, style);
    float inkW = static_cast<float>(tb.inkRight - tb.inkLeft);
    float inkH = static_cast<float>(tb.inkBottom - tb.inkTop);
    // Alignment uses the ink box, not the advance: for x = 100 and ink 40 wide, Center starts at
    // 80 and Right at 60.
    float left = h == HAlign::Left ? x : (h == HAlign::Center ? x - inkW * 0.5f : x - inkW);
    float top = v == VAlign::Top ? y : (v == VAlign::Middle ? y - inkH * 0.5f : y - inkH);
    // Room for the layers that spread beyond the ink. Glow 4, outline 2, shadow blur 3 and shadow
    // offsets of 2 and 2 need 8 + 2 + 6 + 2 + 2 + 1 = 21 pixels.
    int extra = static_cast<int>(std::ceil(look.glow * 2.0f + look.outline + look.shadowBlur * 2.0f +
                                           std::fabs(look.shadowDx) + std::fabs(look.shadowDy))) +
                1;
    Mask m = tb.mask.Padded(extra);
    // Takes off both the ink's offset in the mask and the new margin, so the ink itself lands on
    // left: 80 - 15 - 21 = 44 for an ink offset of 15.
    int ox = static_cast<int>(std::lround(left)) - tb.inkLeft - extra;
    int oy = static_cast<int>(std::lround(top)) - tb.inkTop - extra;
    float inkTop = static_cast<float>(tb.inkTop + extra),
          inkBottom = static_cast<float>(tb.inkBottom + extra);

    // Layers are painted from back to front: glow, shadow, outline, then the filled text.
    if (look.glow > 0.0f && look.glowColor.a > 0.0f) {
        Mask g = m.Dilated(look.glow * 0.3f).Blurred(look.glow);
        canvas.DrawMask(g, ox, oy, look.glowColor);
    }
    if (look.shadowColor.a > 0.0f) {
        // The shadow is cast by the outlined shape, so it is widened by the outline before
        // blurring.
        Mask s = look.outline > 0.0f ? m.Dilated(look.outline) : m;
        if (look.shadowBlur > 0.0f) s = s.Blurred(look.shadowBlur);
        canvas.DrawMask(s, ox + static_cast<int>(std::lround(look.shadowDx)),
                        oy + static_cast<int>(std::lround(look.shadowDy)), look.shadowColor);
    }
    if (look.outline > 0.0f) canvas.DrawMask(m.Dilated(look.outline), ox, oy, look.outlineColor);
    std::vector<float> bevel;
    if (look.bevel > 0.0f) bevel = m.Bevel(look.bevel, 6.0f);
    canvas.DrawMask(m, ox, oy, [&](int i, int j) {
        // The gradient spans the ink from top to bottom, not the padded mask. The minimum of 1
        // avoids dividing by zero when there is no ink.
        float t = Clamp01((static_cast<float>(j) - inkTop) / std::max(1.0f, inkBottom - inkTop));
        Rgba c = Mix(look.top, look.bottom, t);
        if (!bevel.empty()) {
            // The bevel value is clamped to -1 to 1; positive values mix in up to 60% white,
            // negative ones up to 50% black, with the colour's own alpha.
            float s = std::max(-1.0f, std::min(1.0f, bevel[static_cast<std::size_t>(j) * m.Width() + i]));
            c = s > 0 ? Mix(c, Hex(0xFFFFFF, c.a), s * 0.6f) : Mix(c, Hex(0x000000, c.a), -s * 0.5f);
        }
        return c;
    });
    // The width of the text's ink alone, without outline, glow or shadow.
    return inkW;
}

} // namespace datagen
