// ID3DXFont: CP932 text laid out line by line and drawn as glyph quads from the font's atlas.
//
// A line's glyphs sit on one baseline (the line's top plus the face's ascender) with proportional
// advances kept in 26.6 fixed point; each glyph is placed on whole pixels so that its texels map one to
// one. Lines are one cell (18 pixels) apart. Clipping cuts the quads (and their texture coordinates) at
// the rectangle, so clipped text still batches with the rest.
//
// Text is laid out in the game's 640×480 pixels at every render scale, so it keeps its place and width;
// where the back buffer has more pixels the glyphs are rasterised at its size (a second face, opened at
// the cell height times the scale) and placed on its whole pixels, as sharp as FreeType draws them there.
#include "platform/graphics/font.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/graphics/internal/device_base.h"
#include "platform/graphics/internal/font_face.h"
#include "platform/graphics/internal/glyph_atlas.h"

namespace {

// Height 0 asks the font mapper for its default: the 18-pixel cell the game's layouts are made for.
constexpr int kDefaultCellHeight = 18;

std::u32string DecodeUtf8(const std::string& s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
        char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
        for (int k = 1; k <= extra && i + k < s.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += std::size_t(extra) + 1;
    }
    return out;
}

class Font final : public ID3DXFont {
public:
    Font(D3DDeviceBase* device, int cellHeight) : device_(device), cellHeight_(cellHeight) {
        device_->AddRef();
        std::string file = FindJapaneseGothicFile();
        if (file.empty()) {
            std::fprintf(
                stderr,
                "velkaro: no Japanese gothic font found (install fonts-ipafont-gothic); text is not drawn\n");
        } else if (!face_.Open(file, cellHeight_)) {
            std::fprintf(stderr, "velkaro: cannot open font %s; text is not drawn\n", file.c_str());
        } else {
            file_ = file;
            atlas_ = std::make_unique<GlyphAtlas>(device_, &face_);
        }
    }
    ~Font() override {
        atlas_.reset();
        device_->Release();
    }

    INT DrawTextA(ID3DXSprite* sprite, const char* text, INT count, RECT* rect, DWORD format,
                  D3DCOLOR color) override;

private:
    void FollowScale();
    int LineWidth(const std::u32string& line) const;
    void DrawLine(const std::u32string& line, int x, int top, const RECT& clip, bool clipped, D3DCOLOR color,
                  const RenderState& state);
    void DrawGlyph(const AtlasGlyph& glyph, int x, int y, const RECT& clip, bool clipped, D3DCOLOR color,
                   const RenderState& state);

    D3DDeviceBase* device_;
    int cellHeight_;
    std::string file_;
    FontFace face_;      // the layout's, at the game's size
    FontFace sharpFace_; // the glyphs', at the back buffer's size when it has more pixels
    float scaleX_ = 1, scaleY_ = 1;
    std::unique_ptr<GlyphAtlas> atlas_;
};

INT Font::DrawTextA(ID3DXSprite*, const char* text, INT count, RECT* rect, DWORD format, D3DCOLOR color) {
    if (!text || !rect) return 0;
    device_->CountText();
    std::size_t bytes = count < 0 ? std::strlen(text) : strnlen(text, std::size_t(count));
    std::u32string all = DecodeUtf8(Cp932ToUtf8(std::string(text, bytes)));
    all.erase(std::remove(all.begin(), all.end(), U'\r'), all.end());
    if (all.empty()) return 0;
    FollowScale();
    if (atlas_) atlas_->Prepare(all);
    RenderState state = device_->ScreenState(true);
    bool clipped = (format & DT_NOCLIP) == 0;
    int lines = 0;
    for (std::size_t start = 0; start <= all.size(); ++lines) {
        std::size_t end = std::min(all.find(U'\n', start), all.size());
        std::u32string line = all.substr(start, end - start);
        int top = rect->top + lines * cellHeight_;
        if (atlas_) {
            int x = (format & DT_RIGHT) ? rect->right - LineWidth(line) : rect->left;
            DrawLine(line, x, top, *rect, clipped, color, state);
        }
        start = end + 1;
    }
    return lines * cellHeight_;
}

// The glyphs follow the back buffer's size: at the native scale it changes with the window's.
void Font::FollowScale() {
    if (!atlas_) return;
    float x = device_->PixelScaleX(), y = device_->PixelScaleY();
    if (x == scaleX_ && y == scaleY_) return;
    scaleX_ = x;
    scaleY_ = y;
    atlas_.reset();
    if (y == 1) {
        sharpFace_.Close();
        atlas_ = std::make_unique<GlyphAtlas>(device_, &face_);
        return;
    }
    FontFace* glyphs = sharpFace_.Open(file_, cellHeight_, y) ? &sharpFace_ : &face_;
    // Larger glyphs need a larger page to hold a screen's worth of text.
    atlas_ = std::make_unique<GlyphAtlas>(device_, glyphs, &face_, y > 1.5f ? 2048 : 1024);
}

int Font::LineWidth(const std::u32string& line) const {
    std::int32_t width = 0;
    for (char32_t c : line)
        if (const AtlasGlyph* g = atlas_->Find(c)) width += g->advance;
    return int((width + 32) >> 6);
}

// Pens and baselines are the game's pixels; glyphs land on the back buffer's whole pixels.
void Font::DrawLine(const std::u32string& line, int x, int top, const RECT& clip, bool clipped,
                    D3DCOLOR color, const RenderState& state) {
    std::int32_t pen = 0;
    int baseline = int(std::lround(float(top + face_.Ascender()) * scaleY_));
    for (char32_t c : line) {
        const AtlasGlyph* g = atlas_->Find(c);
        if (!g) continue;
        if (g->width > 0 && g->height > 0) {
            int penX = int(std::floor((double(x) + double(pen) / 64) * scaleX_ + 0.5));
            DrawGlyph(*g, penX + g->left, baseline - g->top, clip, clipped, color, state);
        }
        pen += g->advance;
    }
}

// x, y: the glyph's top left in back-buffer pixels.
void Font::DrawGlyph(const AtlasGlyph& g, int x, int y, const RECT& clip, bool clipped, D3DCOLOR color,
                     const RenderState& state) {
    float x0 = float(x), y0 = float(y), x1 = float(x + g.width), y1 = float(y + g.height);
    float u0 = float(g.x), v0 = float(g.y), u1 = float(g.x + g.width), v1 = float(g.y + g.height);
    if (clipped) {
        // Whole pixels on both sides, so cutting texels off is exact.
        auto pixel = [](LONG edge, float scale) { return std::round(float(edge) * scale); };
        float cx0 = std::max(x0, pixel(clip.left, scaleX_)), cy0 = std::max(y0, pixel(clip.top, scaleY_));
        float cx1 = std::min(x1, pixel(clip.right, scaleX_)), cy1 = std::min(y1, pixel(clip.bottom, scaleY_));
        if (cx0 >= cx1 || cy0 >= cy1) return;
        u0 += cx0 - x0;
        v0 += cy0 - y0;
        u1 -= x1 - cx1;
        v1 -= y1 - cy1;
        x0 = cx0;
        y0 = cy0;
        x1 = cx1;
        y1 = cy1;
    }
    const float inv = 1.0f / float(atlas_->Size());
    // Back-buffer pixels to the game's, which every screen quad is given in.
    x0 /= scaleX_;
    x1 /= scaleX_;
    y0 /= scaleY_;
    y1 /= scaleY_;
    ScreenCorner corners[4] = {{x0, y0, u0 * inv, v0 * inv},
                               {x1, y0, u1 * inv, v0 * inv},
                               {x1, y1, u1 * inv, v1 * inv},
                               {x0, y1, u0 * inv, v1 * inv}};
    D3DXMATRIX place;
    D3DXMatrixTranslation(&place, x0, y0, 0);
    device_->DrawScreenQuad(atlas_->Texture(), corners, color, state, NullDrawRecord::TEXT, place);
}

} // namespace

HRESULT D3DXCreateFontA(IDirect3DDevice9* device, INT height, UINT, UINT, UINT, BOOL, DWORD, DWORD, DWORD,
                        DWORD, const char*, ID3DXFont** font) {
    if (font) *font = nullptr;
    auto* base = dynamic_cast<D3DDeviceBase*>(device);
    if (!base || !font) return D3DERR_INVALIDCALL;
    *font = new Font(base, height > 0 ? height : kDefaultCellHeight);
    return D3D_OK;
}
