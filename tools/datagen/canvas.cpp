// Shapes, compositing and blurs of the float canvas (see canvas.h).
#include "canvas.h"

namespace datagen {

// The two half-sizes turn the test into one corner: qx and qy are how far the point lies beyond
// the box shrunk by radius. Outside, the length of their positive parts gives the distance,
// rounded at corners; inside, the larger negative one gives the distance to the nearest side. For
// a box from 0 to 10 without radius, (12, 5) gives qx = 2, qy = -5 and a distance of 2, while the
// centre gives -5.
float SdBox(float px, float py, float x0, float y0, float x1, float y1, float radius) {
    float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f;
    float hx = (x1 - x0) * 0.5f, hy = (y1 - y0) * 0.5f;
    // A radius above half the shorter side would make the shrunken box negative in size, so it
    // stops there and the box becomes a capsule or a circle.
    radius = std::min(radius, std::min(hx, hy));
    float qx = std::fabs(px - cx) - hx + radius, qy = std::fabs(py - cy) - hy + radius;
    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

float SdCircle(float px, float py, float cx, float cy, float r) {
    return std::hypot(px - cx, py - cy) - r;
}

// Projects the point onto the segment and clamps to its ends, which gives round caps. The result
// is unsigned; Line subtracts half the pen width to get an inside.
float SdSegment(float px, float py, float ax, float ay, float bx, float by) {
    float pax = px - ax, pay = py - ay, bax = bx - ax, bay = by - ay;
    float len2 = bax * bax + bay * bay;
    // A segment of zero length would divide by zero; h = 0 measures from point a instead, so such
    // a line draws as a dot.
    float h = len2 > 0.0f ? Clamp01((pax * bax + pay * bay) / len2) : 0.0f;
    return std::hypot(pax - bax * h, pay - bay * h);
}

// Keeps the smallest squared distance to an edge and takes one root at the end. The sign follows
// the even-odd rule, so either winding works and overlapping parts can become holes. The list must
// hold at least one point, because v[0] is read first.
float SdPolygon(float px, float py, const std::vector<Point>& v) {
    float d = (px - v[0].x) * (px - v[0].x) + (py - v[0].y) * (py - v[0].y);
    float s = 1.0f;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        float ex = v[j].x - v[i].x, ey = v[j].y - v[i].y;
        float wx = px - v[i].x, wy = py - v[i].y;
        float len2 = ex * ex + ey * ey;
        float h = len2 > 0.0f ? Clamp01((wx * ex + wy * ey) / len2) : 0.0f;
        float bx = wx - ex * h, by = wy - ey * h;
        d = std::min(d, bx * bx + by * by);
        // The edge crosses the point's row with y going up or down, and the crossing lies to the
        // point's right, when all three tests agree. Using >= for one end and < for the other
        // counts a vertex shared by two edges once. A point in the middle of a square crosses one
        // edge, so s ends at -1.
        bool c1 = py >= v[i].y, c2 = py<v[j].y, c3 = ex * wy> ey * wx;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

Canvas::Canvas(int width, int height, Rgba fill)
    : width_(width), height_(height), px_(static_cast<std::size_t>(width) * height, fill) {}

void Canvas::Blend(int x, int y, Rgba c, float coverage) {
    if (!Inside(x, y)) return;
    Rgba& d = At(x, y);
    // Straight-alpha source-over: colours are weighted by their alphas and divided by the
    // resulting alpha. Half-covered opaque white over opaque black gives sa = 0.5, da = 0.5, oa =
    // 1 and a grey of 0.5.
    float sa = Clamp01(c.a * coverage);
    // Besides saving work, this keeps oa above zero for the divisions below.
    if (sa <= 0.0f) return;
    float da = d.a * (1.0f - sa);
    float oa = sa + da;
    d.r = (c.r * sa + d.r * da) / oa;
    d.g = (c.g * sa + d.g * da) / oa;
    d.b = (c.b * sa + d.b * da) / oa;
    d.a = oa;
}

// Sides on whole coordinates come out sharp, since pixel centres lie half a pixel away from them
// and get coverage 1 or 0. A side at 2.5 passes through the centre of pixel 2 and covers it by
// half.
void Canvas::FillRect(float x0, float y0, float x1, float y1, Rgba c) {
    Fill(
        x0, y0, x1, y1, [&](float x, float y) { return SdBox(x, y, x0, y0, x1, y1); },
        [&](float, float) { return c; });
}

void Canvas::FillRoundRect(float x0, float y0, float x1, float y1, float r, Rgba c) {
    Fill(
        x0, y0, x1, y1, [&](float x, float y) { return SdBox(x, y, x0, y0, x1, y1, r); },
        [&](float, float) { return c; });
}

void Canvas::StrokeRoundRect(float x0, float y0, float x1, float y1, float r, float width, Rgba c) {
    // Taking |distance| - h turns the outline into a band centred on it: a width of 4 reaches 2
    // pixels to each side. The box passed to Fill grows by h so the outer half is not cut off.
    float h = width * 0.5f;
    Fill(
        x0 - h, y0 - h, x1 + h, y1 + h,
        [&](float x, float y) { return std::fabs(SdBox(x, y, x0, y0, x1, y1, r)) - h; },
        [&](float, float) { return c; });
}

void Canvas::FillCircle(float cx, float cy, float r, Rgba c) {
    Fill(
        cx - r, cy - r, cx + r, cy + r, [&](float x, float y) { return SdCircle(x, y, cx, cy, r); },
        [&](float, float) { return c; });
}

void Canvas::StrokeCircle(float cx, float cy, float r, float width, Rgba c) {
    float h = width * 0.5f;
    Fill(
        cx - r - h, cy - r - h, cx + r + h, cy + r + h,
        [&](float x, float y) { return std::fabs(SdCircle(x, y, cx, cy, r)) - h; },
        [&](float, float) { return c; });
}

void Canvas::Line(float ax, float ay, float bx, float by, float width, Rgba c) {
    float h = width * 0.5f;
    Fill(
        std::min(ax, bx) - h, std::min(ay, by) - h, std::max(ax, bx) + h, std::max(ay, by) + h,
        [&](float x, float y) { return SdSegment(x, y, ax, ay, bx, by) - h; },
        [&](float, float) { return c; });
}

void Canvas::FillPolygon(const std::vector<Point>& poly, Rgba c) {
    // An empty polygon leaves this box inverted, so Fill visits no pixel and SdPolygon is not
    // called with an empty list.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const Point& p : poly) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    Fill(
        x0, y0, x1, y1, [&](float x, float y) { return SdPolygon(x, y, poly); },
        [&](float, float) { return c; });
}

// The colour is taken at pixel centres, so a box 10 pixels high runs from t = 0.05 in its first
// row to 0.95 in its last. The divisor is at least 1, which keeps a flat box from dividing by
// zero.
void Canvas::FillRectGradient(float x0, float y0, float x1, float y1, Rgba top, Rgba bottom) {
    Fill(
        x0, y0, x1, y1, [&](float x, float y) { return SdBox(x, y, x0, y0, x1, y1); },
        [&](float, float y) { return Mix(top, bottom, Clamp01((y - y0) / std::max(1.0f, y1 - y0))); });
}

void Canvas::Draw(const Canvas& src, int x, int y, float opacity) {
    for (int j = 0; j < src.Height(); ++j)
        for (int i = 0; i < src.Width(); ++i) Blend(x + i, y + j, src.At(i, j), opacity);
}

void Canvas::DrawMask(const Mask& m, int x, int y, Rgba c) {
    DrawMask(m, x, y, [&](int, int) { return c; });
}

namespace {

std::vector<float> GaussKernel(float radius) {
    // The radius is two sigmas and the kernel reaches three: radius 4 gives sigma 2, r = 6 and 13
    // weights. The lower limit keeps sigma off zero, so radius 0 still blurs very slightly over 3
    // weights.
    float sigma = std::max(0.3f, radius * 0.5f);
    int r = static_cast<int>(std::ceil(sigma * 3.0f));
    std::vector<float> k(static_cast<std::size_t>(2 * r + 1));
    float sum = 0.0f;
    for (int i = -r; i <= r; ++i) {
        float v = std::exp(-0.5f * static_cast<float>(i * i) / (sigma * sigma));
        k[static_cast<std::size_t>(i + r)] = v;
        sum += v;
    }
    // Weights that sum to 1 keep the brightness of flat areas unchanged.
    for (float& v : k) v /= sum;
    return k;
}

// Separable blur of `channels` interleaved floats per pixel; outside the image counts as zero.
void BlurPlanes(std::vector<float>& data, int w, int h, int channels, float radius) {
    std::vector<float> k = GaussKernel(radius);
    int r = static_cast<int>(k.size() / 2);
    // The horizontal pass writes here and the vertical pass writes back to data; working in place
    // would feed already blurred samples into their neighbours.
    std::vector<float> tmp(data.size(), 0.0f);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < channels; ++c) {
                float s = 0.0f;
                for (int i = -r; i <= r; ++i) {
                    int xx = x + i;
                    // The skipped weights are not made up for, so content touching the border
                    // fades there: with radius 4, a fully covered row keeps about 0.6 in its end
                    // pixel after this pass.
                    if (xx < 0 || xx >= w) continue;
                    s += k[static_cast<std::size_t>(i + r)] *
                         data[(static_cast<std::size_t>(y) * w + xx) * channels + c];
                }
                tmp[(static_cast<std::size_t>(y) * w + x) * channels + c] = s;
            }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < channels; ++c) {
                float s = 0.0f;
                for (int i = -r; i <= r; ++i) {
                    int yy = y + i;
                    if (yy < 0 || yy >= h) continue;
                    s += k[static_cast<std::size_t>(i + r)] *
                         tmp[(static_cast<std::size_t>(yy) * w + x) * channels + c];
                }
                data[(static_cast<std::size_t>(y) * w + x) * channels + c] = s;
            }
}

} // namespace

void Canvas::Blur(float radius) {
    std::vector<float> d(px_.size() * 4);
    for (std::size_t i = 0; i < px_.size(); ++i) {
        const Rgba& p = px_[i];
        // Weighting colour by alpha keeps the hidden colour of transparent pixels from bleeding
        // into visible ones.
        d[i * 4 + 0] = p.r * p.a;
        d[i * 4 + 1] = p.g * p.a;
        d[i * 4 + 2] = p.b * p.a;
        d[i * 4 + 3] = p.a;
    }
    BlurPlanes(d, width_, height_, 4, radius);
    for (std::size_t i = 0; i < px_.size(); ++i) {
        float a = d[i * 4 + 3];
        // Undoes the weighting; where almost no alpha is left the division would be meaningless,
        // so the pixel becomes fully transparent.
        if (a > 1e-6f)
            px_[i] = {d[i * 4 + 0] / a, d[i * 4 + 1] / a, d[i * 4 + 2] / a, std::min(1.0f, a)};
        else
            px_[i] = {};
    }
}

// The result is w by h even where the rectangle leaves the canvas; those pixels stay transparent.
Canvas Canvas::Crop(int x, int y, int w, int h) const {
    Canvas out(w, h);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            if (Inside(x + i, y + j)) out.At(i, j) = At(x + i, y + j);
    return out;
}

// At does no bounds check, so pad must not be negative.
Mask Mask::Padded(int pad) const {
    Mask out(width_ + 2 * pad, height_ + 2 * pad);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) out.At(x + pad, y + pad) = At(x, y);
    return out;
}

namespace {

// Squared distances to the nearest set sample along one line (Felzenszwalb and Huttenlocher).
void DistanceLine(const float* f, float* d, int n, std::vector<int>& v, std::vector<float>& z) {
    // Each sample p stands for a parabola (q - p)² + f[p], and the result is their lower envelope.
    // v lists the parabolas on it from left to right, and v[k] is the lowest between z[k] and z[k
    // + 1], hence the extra entry in z. n must be at least 1.
    v.assign(static_cast<std::size_t>(n), 0);
    z.assign(static_cast<std::size_t>(n) + 1, 0.0f);
    int k = 0;
    v[0] = 0;
    z[0] = -1e20f;
    z[1] = 1e20f;
    for (int q = 1; q < n; ++q) {
        float s;
        while (true) {
            int p = v[static_cast<std::size_t>(k)];
            // Where the parabolas of p and q meet. With f = 0 at both 0 and 4 this is 16 / 8 = 2,
            // halfway.
            s = ((f[q] + static_cast<float>(q * q)) - (f[p] + static_cast<float>(p * p))) /
                static_cast<float>(2 * q - 2 * p);
            // The new parabola already wins where the last one would begin, so the last one is
            // hidden and is dropped before trying the one before it.
            if (s <= z[static_cast<std::size_t>(k)] && k > 0) {
                --k;
                continue;
            }
            break;
        }
        ++k;
        v[static_cast<std::size_t>(k)] = q;
        z[static_cast<std::size_t>(k)] = s;
        z[static_cast<std::size_t>(k) + 1] = 1e20f;
    }
    // Both q and the boundaries only increase, so k moves forward only and the lookup stays
    // linear.
    k = 0;
    for (int q = 0; q < n; ++q) {
        while (z[static_cast<std::size_t>(k) + 1] < static_cast<float>(q)) ++k;
        int p = v[static_cast<std::size_t>(k)];
        d[q] = static_cast<float>((q - p) * (q - p)) + f[p];
    }
}

} // namespace

Mask Mask::Dilated(float r) const {
    // Distance from every pixel to the nearest well-covered one, then a soft disc of radius r around
    // the shape: a round pen, in time linear in the picture.
    const float kFar = 1e10f;
    std::vector<float> f(a_.size());
    // If no pixel reaches 0.5, distances stay near 100000 and an ordinary radius adds nothing.
    for (std::size_t i = 0; i < a_.size(); ++i) f[i] = a_[i] >= 0.5f ? 0.0f : kFar;
    // One pair of buffers serves columns and rows, so it has the longer side's length. The output
    // is separate because DistanceLine still reads its input while writing.
    std::vector<float> line(static_cast<std::size_t>(std::max(width_, height_))), out(line.size());
    std::vector<int> v;
    std::vector<float> z;
    for (int x = 0; x < width_; ++x) {
        for (int y = 0; y < height_; ++y)
            line[static_cast<std::size_t>(y)] = f[static_cast<std::size_t>(y) * width_ + x];
        DistanceLine(line.data(), out.data(), height_, v, z);
        for (int y = 0; y < height_; ++y)
            f[static_cast<std::size_t>(y) * width_ + x] = out[static_cast<std::size_t>(y)];
    }
    // f now holds squared distances within each column; adding the squared horizontal offset to
    // them gives the full squared distance.
    for (int y = 0; y < height_; ++y) {
        DistanceLine(&f[static_cast<std::size_t>(y) * width_], out.data(), width_, v, z);
        for (int x = 0; x < width_; ++x)
            f[static_cast<std::size_t>(y) * width_ + x] = out[static_cast<std::size_t>(x)];
    }
    Mask m(width_, height_);
    for (std::size_t i = 0; i < a_.size(); ++i) {
        float d = std::sqrt(f[i]);
        // With r = 3, coverage is 1 up to distance 3, 0.5 at 3.5 and 0 from 4. The maximum keeps
        // soft edge pixels that were already there.
        m.a_[i] = std::max(a_[i], Clamp01(r + 0.5f - d + 0.5f));
    }
    return m;
}

// The size stays the same, so whatever spreads past the border is lost; call Padded first to leave
// room.
Mask Mask::Blurred(float radius) const {
    Mask out = *this;
    BlurPlanes(out.a_, width_, height_, 1, radius);
    return out;
}

std::vector<float> Mask::Bevel(float radius, float strength) const {
    Mask h = Blurred(radius);
    std::vector<float> shade(a_.size(), 0.0f);
    const float lx = -0.577f, ly = -0.577f, lz = 0.577f;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            // Treats the blurred mask as a height map and takes its slope from both neighbours;
            // strength scales the steepness. Sample reads 0 outside, so a shape touching the
            // border slopes down there.
            float gx = (h.Sample(x + 1, y) - h.Sample(x - 1, y)) * 0.5f * strength;
            float gy = (h.Sample(x, y + 1) - h.Sample(x, y - 1)) * 0.5f * strength;
            float nx = -gx, ny = -gy, nz = 1.0f;
            float len = std::sqrt(nx * nx + ny * ny + nz * nz);
            float d = (nx * lx + ny * ly + nz * lz) / len;
            // Shifts and scales the light so that flat ground gives 0 and a surface facing the
            // light gives 1. A left edge with gx = 1 and gy = 0 has d of about 0.816 and a shade
            // of about 0.565.
            shade[static_cast<std::size_t>(y) * width_ + x] = (d - lz) / (1.0f - lz);
        }
    return shade;
}

void Mask::Add(const Mask& other, int dx, int dy) {
    for (int y = 0; y < other.height_; ++y)
        for (int x = 0; x < other.width_; ++x) {
            int tx = x + dx, ty = y + dy;
            if (tx < 0 || ty < 0 || tx >= width_ || ty >= height_) continue;
            float& v = At(tx, ty);
            // Overlaps add up but stop at full coverage: 0.7 and 0.6 give 1.
            v = std::min(1.0f, v + other.At(x, y));
        }
}

} // namespace datagen
