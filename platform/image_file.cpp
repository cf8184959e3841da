// Reading, resampling and colour-keying pictures.
#include "platform/image_file.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <cmath>

namespace {

// Loads pictures into 32-bit pixels with alpha in the top byte, then red, green and blue, and
// resamples or colour-keys them in memory. Resampling unpacks the channels to floats, mixes them
// and packs them again, so rounding happens once per result pixel. RescaleImage averages the
// covered area when both sides shrink and otherwise blends the four nearest texels.
struct Rgba {
    float r, g, b, a;
};

Rgba Unpack(std::uint32_t c) {
    return {float((c >> 16) & 0xFF), float((c >> 8) & 0xFF), float(c & 0xFF), float(c >> 24)};
}

std::uint32_t Pack(const Rgba& c) {
    // Rounds to the nearest whole number and clamps, so that no channel spills into its
    // neighbour's bits.
    auto q = [](float v) { return static_cast<std::uint32_t>(std::clamp(std::lround(v), 0L, 255L)); };
    return (q(c.a) << 24) | (q(c.r) << 16) | (q(c.g) << 8) | q(c.b);
}

// Weights of the source texels that cover destination pixel i of n along an axis of m source texels.
struct Span {
    // Both ends are inclusive.
    int first, last;
    float begin, end; // the covered interval in source texels
};

// Five texels onto two pixels make a scale of 2.5: pixel 0 covers 0 to 2.5, texels 0 to 2, and
// pixel 1 covers 2.5 to 5, texels 2 to 4. The minimum keeps a rounded-up end inside the image.
Span SpanOf(unsigned i, unsigned n, unsigned m) {
    float scale = float(m) / float(n);
    Span s;
    s.begin = i * scale;
    s.end = (i + 1) * scale;
    s.first = int(s.begin);
    s.last = std::min(int(std::ceil(s.end)) - 1, int(m) - 1);
    return s;
}

Rgba BoxSample(const ImagePixels& src, const Span& sx, const Span& sy) {
    Rgba sum{0, 0, 0, 0};
    float total = 0;
    for (int y = sy.first; y <= sy.last; ++y) {
        // The part of this row inside the span: in the example above texel 2 counts 0.5 for each
        // pixel.
        float wy = std::min(sy.end, float(y + 1)) - std::max(sy.begin, float(y));
        for (int x = sx.first; x <= sx.last; ++x) {
            float w = wy * (std::min(sx.end, float(x + 1)) - std::max(sx.begin, float(x)));
            Rgba c = Unpack(src.argb[std::size_t(y) * src.width + x]);
            sum = {sum.r + c.r * w, sum.g + c.g * w, sum.b + c.b * w, sum.a + c.a * w};
            total += w;
        }
    }
    return total > 0 ? Rgba{sum.r / total, sum.g / total, sum.b / total, sum.a / total} : sum;
}

Rgba Lerp(const Rgba& a, const Rgba& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Rgba BilinearSample(const ImagePixels& src, float fx, float fy) {
    // Positions outside the image take the edge texel. The source must not be empty, since its
    // unsigned width minus one would wrap.
    fx = std::clamp(fx, 0.0f, float(src.width - 1));
    fy = std::clamp(fy, 0.0f, float(src.height - 1));
    unsigned x0 = unsigned(fx), y0 = unsigned(fy);
    unsigned x1 = std::min(x0 + 1, src.width - 1), y1 = std::min(y0 + 1, src.height - 1);
    auto at = [&](unsigned x, unsigned y) { return Unpack(src.argb[std::size_t(y) * src.width + x]); };
    Rgba top = Lerp(at(x0, y0), at(x1, y0), fx - x0);
    Rgba bottom = Lerp(at(x0, y1), at(x1, y1), fx - x0);
    return Lerp(top, bottom, fy - y0);
}

} // namespace

bool LoadImageFile(const char* path, ImagePixels* image, std::string* error) {
    int w = 0, h = 0, channels = 0;
    // The last argument asks for four channels whatever the file holds; a picture without alpha
    // comes back opaque.
    stbi_uc* rgba = stbi_load(path, &w, &h, &channels, 4);
    if (!rgba) {
        *error = stbi_failure_reason() ? stbi_failure_reason() : "unreadable";
        return false;
    }
    image->width = unsigned(w);
    image->height = unsigned(h);
    image->argb.resize(std::size_t(w) * h);
    for (std::size_t i = 0; i < image->argb.size(); ++i) {
        const stbi_uc* p = rgba + 4 * i;
        image->argb[i] =
            (std::uint32_t(p[3]) << 24) | (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
    }
    stbi_image_free(rgba);
    return true;
}

ImagePixels RescaleImage(const ImagePixels& image, unsigned width, unsigned height) {
    if (width == image.width && height == image.height) return image;
    ImagePixels out;
    out.width = width;
    out.height = height;
    out.argb.resize(std::size_t(width) * height);
    // An empty source gives a picture of the asked size with all pixels zero, before any sampler
    // could read from it.
    if (image.argb.empty()) return out;
    bool shrinkX = width < image.width, shrinkY = height < image.height;
    for (unsigned y = 0; y < height; ++y) {
        for (unsigned x = 0; x < width; ++x) {
            Rgba c;
            if (shrinkX && shrinkY) {
                c = BoxSample(image, SpanOf(x, width, image.width), SpanOf(y, height, image.height));
            } else {
                // Centre of the destination pixel in source texel coordinates.
                float fx = (x + 0.5f) * image.width / width - 0.5f;
                // From 2 rows to 4, row 0 gives 0.5 * 2 / 4 - 0.5 = -0.25, clamped later to 0, and
                // row 1 gives 0.25.
                float fy = (y + 0.5f) * image.height / height - 0.5f;
                c = BilinearSample(image, fx, fy);
            }
            out.argb[std::size_t(y) * width + x] = Pack(c);
        }
    }
    return out;
}

// The key's alpha is ignored, and a match becomes zero, fully transparent. Only exact colours
// match, so pixels already blended by a rescale may no longer do so.
void ApplyColorKey(ImagePixels* image, std::uint32_t key) {
    for (std::uint32_t& p : image->argb)
        if ((p & 0x00FFFFFFu) == (key & 0x00FFFFFFu)) p = 0;
}
