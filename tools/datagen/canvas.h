// The pictures' raster: a float RGBA canvas (straight alpha) with anti-aliased shapes drawn from signed
// distances, and coverage masks for text, glows and bevels.
//
// Shapes take a distance function d(x, y) in pixels (negative inside) and a paint p(x, y) giving the
// colour at a pixel centre; coverage is 0.5 − d clamped to [0, 1], so edges are one pixel soft. Every
// call clips to the canvas. Nothing here is random: pictures that want noise pass it in through a paint.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "prng.h"

namespace datagen {

struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
};

// 0xRRGGBB as a colour.
inline Rgba Hex(std::uint32_t rgb, float a = 1.0f) {
    return {static_cast<float>((rgb >> 16) & 255) / 255.0f, static_cast<float>((rgb >> 8) & 255) / 255.0f,
            static_cast<float>(rgb & 255) / 255.0f, a};
}
inline Rgba Mix(Rgba a, Rgba b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}
inline Rgba Scale(Rgba c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}
inline Rgba WithAlpha(Rgba c, float a) {
    return {c.r, c.g, c.b, a};
}

// Signed distances (pixels, negative inside).
float SdBox(float px, float py, float x0, float y0, float x1, float y1, float radius = 0.0f);
float SdCircle(float px, float py, float cx, float cy, float r);
float SdSegment(float px, float py, float ax, float ay, float bx, float by);
struct Point {
    float x, y;
};
float SdPolygon(float px, float py, const std::vector<Point>& poly);

class Mask;

class Canvas {
public:
    Canvas() = default;
    Canvas(int width, int height, Rgba fill = {});

    int Width() const { return width_; }
    int Height() const { return height_; }
    Rgba& At(int x, int y) { return px_[static_cast<std::size_t>(y) * width_ + x]; }
    const Rgba& At(int x, int y) const { return px_[static_cast<std::size_t>(y) * width_ + x]; }
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    // Source-over of colour c with the given coverage.
    void Blend(int x, int y, Rgba c, float coverage = 1.0f);

    // The shape d < 0 inside the box [x0, x1) × [y0, y1), painted by p.
    template <class Dist, class Paint> void Fill(float x0, float y0, float x1, float y1, Dist d, Paint p) {
        int ix0 = std::max(0, static_cast<int>(std::floor(std::max(-1.0f, x0))) - 1);
        int iy0 = std::max(0, static_cast<int>(std::floor(std::max(-1.0f, y0))) - 1);
        int ix1 = std::min(width_, static_cast<int>(std::ceil(std::min(1e6f, x1))) + 1);
        int iy1 = std::min(height_, static_cast<int>(std::ceil(std::min(1e6f, y1))) + 1);
        for (int y = iy0; y < iy1; ++y)
            for (int x = ix0; x < ix1; ++x) {
                float cx = static_cast<float>(x) + 0.5f, cy = static_cast<float>(y) + 0.5f;
                float cov = Clamp01(0.5f - d(cx, cy));
                if (cov > 0.0f) Blend(x, y, p(cx, cy), cov);
            }
    }
    // Every pixel through f(x, y, current) → new colour (no blending).
    template <class F> void Map(F f) {
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) At(x, y) = f(x, y, At(x, y));
    }

    void FillRect(float x0, float y0, float x1, float y1, Rgba c);
    void FillRoundRect(float x0, float y0, float x1, float y1, float r, Rgba c);
    void StrokeRoundRect(float x0, float y0, float x1, float y1, float r, float width, Rgba c);
    void FillCircle(float cx, float cy, float r, Rgba c);
    void StrokeCircle(float cx, float cy, float r, float width, Rgba c);
    void Line(float ax, float ay, float bx, float by, float width, Rgba c);
    void FillPolygon(const std::vector<Point>& poly, Rgba c);
    // Vertical gradient over a box.
    void FillRectGradient(float x0, float y0, float x1, float y1, Rgba top, Rgba bottom);

    // Multiplies alpha by (1 − coverage × amount) inside the shape: cuts holes.
    template <class Dist> void Erase(float x0, float y0, float x1, float y1, Dist d, float amount = 1.0f) {
        int ix0 = std::max(0, static_cast<int>(std::floor(std::max(-1.0f, x0))) - 1);
        int iy0 = std::max(0, static_cast<int>(std::floor(std::max(-1.0f, y0))) - 1);
        int ix1 = std::min(width_, static_cast<int>(std::ceil(std::min(1e6f, x1))) + 1);
        int iy1 = std::min(height_, static_cast<int>(std::ceil(std::min(1e6f, y1))) + 1);
        for (int y = iy0; y < iy1; ++y)
            for (int x = ix0; x < ix1; ++x) {
                float cov = Clamp01(0.5f - d(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
                At(x, y).a *= 1.0f - cov * amount;
            }
    }

    // Composites another canvas with its top-left at (x, y), scaled by opacity.
    void Draw(const Canvas& src, int x, int y, float opacity = 1.0f);
    // Composites a mask painted by p with its top-left at (x, y).
    template <class Paint> void DrawMask(const Mask& m, int x, int y, Paint p);
    void DrawMask(const Mask& m, int x, int y, Rgba c);

    // Gaussian-like blur of colour and alpha (premultiplied while blurring).
    void Blur(float radius);
    Canvas Crop(int x, int y, int w, int h) const;

private:
    int width_ = 0, height_ = 0;
    std::vector<Rgba> px_;
};

// A coverage map, for text and for effects built from shapes (glow = blurred mask, outline = dilated).
class Mask {
public:
    Mask() = default;
    Mask(int width, int height)
        : width_(width), height_(height), a_(static_cast<std::size_t>(width) * height) {}

    int Width() const { return width_; }
    int Height() const { return height_; }
    float& At(int x, int y) { return a_[static_cast<std::size_t>(y) * width_ + x]; }
    float At(int x, int y) const { return a_[static_cast<std::size_t>(y) * width_ + x]; }
    float Sample(int x, int y) const {
        return (x < 0 || y < 0 || x >= width_ || y >= height_) ? 0.0f : At(x, y);
    }

    // A copy with `pad` empty pixels on every side (room for glows and outlines).
    Mask Padded(int pad) const;
    // Grows the covered area by r pixels (round pen).
    Mask Dilated(float r) const;
    Mask Blurred(float radius) const;
    // Shading of a bevel raised from the mask: −1 (facing away from a top-left light) … 1 (facing it).
    std::vector<float> Bevel(float radius, float strength) const;
    void Add(const Mask& other, int dx, int dy);

private:
    int width_ = 0, height_ = 0;
    std::vector<float> a_;
};

template <class Paint> void Canvas::DrawMask(const Mask& m, int x, int y, Paint p) {
    for (int j = 0; j < m.Height(); ++j)
        for (int i = 0; i < m.Width(); ++i) {
            float cov = m.At(i, j);
            if (cov <= 0.0f) continue;
            int cx = x + i, cy = y + j;
            if (!Inside(cx, cy)) continue;
            Blend(cx, cy, p(i, j), std::min(cov, 1.0f));
        }
}

} // namespace datagen
