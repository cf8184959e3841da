// The bound on a triangle's texel step (magnification.h).
//
// In screen space the rasteriser interpolates q = 1/w and P = (s, t)·q as affine functions and samples
// at P / q. The texture coordinates' derivative along screen axis k there is J_k = (∂P/∂k − (s, t) ∂q/∂k)
// / q. Taking c, the coordinates at one corner, A = ∇P − c ∇qᵀ is constant and (s, t) − c = A (p − p₀) / q
// at screen point p, so |J_k| ≤ (|A_k| + |A| |p − p₀| |∂q/∂k| / q) / q: largest where q is smallest and
// farthest from the corner. The bound takes the smallest q and the largest distance over the triangle
// widened by the margin.
#include "platform/graphics/internal/magnification.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/graphics/internal/geometry_cull.h"
#include "platform/graphics/mesh.h"

namespace {

// How far beyond a triangle's edge the rasteriser may evaluate its coordinates: the rest of a 2 × 2 quad
// it touches, and the step to the neighbour a difference is taken with, both ways.
constexpr float kMarginPixels = 3.0f;

constexpr float kUnbounded = std::numeric_limits<float>::infinity();

// The triangle cut by the six planes of the view volume: at most three corners more than it had.
struct Polygon {
    TexelCorner corner[9];
    int count = 0;
};

// A plane of the view volume as the signed distance of a corner, inside where ≥ 0.
using Side = float (*)(const TexelCorner&, float widen);

// The part of `in` on the inner side of one plane.
Polygon Cut(const Polygon& in, Side side, float widen) {
    Polygon out;
    for (int i = 0; i < in.count; ++i) {
        const TexelCorner& a = in.corner[i];
        const TexelCorner& b = in.corner[(i + 1) % in.count];
        float da = side(a, widen), db = side(b, widen);
        if (da >= 0) out.corner[out.count++] = a;
        if ((da >= 0) != (db >= 0)) {
            float k = da / (da - db);
            auto mix = [k](float u, float v) { return u + (v - u) * k; };
            out.corner[out.count++] = {mix(a.x, b.x), mix(a.y, b.y), mix(a.z, b.z),
                                       mix(a.w, b.w), mix(a.s, b.s), mix(a.t, b.t)};
        }
    }
    return out;
}

// What the rasteriser may sample of the triangle: its part in the view volume (Direct3D's depth range,
// 0 … w), the screen widened by the margin on each side.
Polygon InView(const TexelCorner (&c)[3], float width, float height) {
    Polygon p;
    for (const TexelCorner& v : c) p.corner[p.count++] = v;
    float wideX = 1.0f + 2.0f * kMarginPixels / width, wideY = 1.0f + 2.0f * kMarginPixels / height;
    const Side sides[] = {
        [](const TexelCorner& v, float) { return v.z; },
        [](const TexelCorner& v, float) { return v.w - v.z; },
        [](const TexelCorner& v, float k) { return v.w * k - v.x; },
        [](const TexelCorner& v, float k) { return v.w * k + v.x; },
        [](const TexelCorner& v, float k) { return v.w * k - v.y; },
        [](const TexelCorner& v, float k) { return v.w * k + v.y; },
    };
    const float widen[] = {0, 0, wideX, wideX, wideY, wideY};
    for (int i = 0; i < 6 && p.count > 0; ++i) p = Cut(p, sides[i], widen[i]);
    return p;
}

} // namespace

float TexelStepBound(const TexelCorner (&corners)[3], float width, float height) {
    Polygon p = InView(corners, width, height);
    if (p.count < 3) return 0;

    // Screen position in pixels, q and P at each corner.
    float px[9], py[9], q[9], ps[9], pt[9];
    for (int i = 0; i < p.count; ++i) {
        const TexelCorner& v = p.corner[i];
        if (!(v.w > 1e-6f)) return kUnbounded;
        q[i] = 1.0f / v.w;
        px[i] = (v.x * q[i] * 0.5f + 0.5f) * width;
        py[i] = (0.5f - v.y * q[i] * 0.5f) * height;
        ps[i] = v.s * q[i];
        pt[i] = v.t * q[i];
    }

    // The gradients of the affine functions, from corner 0 and the two others farthest from a line with
    // it (the cuts can leave corners close together).
    int first = 1, second = 2;
    float det = 0;
    for (int i = 1; i < p.count; ++i)
        for (int j = i + 1; j < p.count; ++j) {
            float d = (px[i] - px[0]) * (py[j] - py[0]) - (px[j] - px[0]) * (py[i] - py[0]);
            if (std::fabs(d) > std::fabs(det)) det = d, first = i, second = j;
        }
    if (!(std::fabs(det) > 1e-6f)) return kUnbounded;
    float ax = px[first] - px[0], ay = py[first] - py[0], bx = px[second] - px[0], by = py[second] - py[0];
    auto gradient = [&](const float f[9], float& gx, float& gy) {
        float fa = f[first] - f[0], fb = f[second] - f[0];
        gx = (fa * by - fb * ay) / det;
        gy = (fb * ax - fa * bx) / det;
    };
    float qx, qy, sx, sy, tx, ty;
    gradient(q, qx, qy);
    gradient(ps, sx, sy);
    gradient(pt, tx, ty);

    // A = ∇P − c ∇qᵀ with c the coordinates at corner 0.
    float cs = p.corner[0].s, ct = p.corner[0].t;
    float a11 = sx - cs * qx, a12 = sy - cs * qy, a21 = tx - ct * qx, a22 = ty - ct * qy;
    float normA = std::sqrt(a11 * a11 + a12 * a12 + a21 * a21 + a22 * a22);
    float normQ = std::hypot(qx, qy);

    float qMin = q[0], reach = 0;
    for (int i = 0; i < p.count; ++i) {
        qMin = std::min(qMin, q[i]);
        reach = std::max(reach, std::hypot(px[i] - px[0], py[i] - py[0]));
    }
    qMin -= kMarginPixels * normQ;
    reach += kMarginPixels * 1.5f;
    if (!(qMin > 0)) return kUnbounded;
    // The farthest the coordinates get from c, then the step along each screen axis; GL's scale factor
    // is the longer of the two.
    float spread = normA * reach / qMin;
    float stepX = (std::hypot(a11, a21) + spread * std::fabs(qx)) / qMin;
    float stepY = (std::hypot(a12, a22) + spread * std::fabs(qy)) / qMin;
    return std::max(stepX, stepY);
}

bool MagnifiedEverywhere(const MeshGeometry& geometry, const std::vector<IndexSpan>& spans,
                         const D3DXMATRIX& m, float width, float height, float textureWidth,
                         float textureHeight) {
    auto corner = [&](std::uint32_t index) {
        const MeshVertex& v = geometry.vertices[index];
        D3DXVECTOR3 at(v.px, v.py, v.pz);
        D3DXVECTOR4 clip;
        D3DXVec3Transform(&clip, &at, &m);
        return TexelCorner{clip.x, clip.y, clip.z, clip.w, v.u * textureWidth, v.v * textureHeight};
    };
    for (const IndexSpan& span : spans) {
        const std::uint32_t* index = geometry.indices.data() + span.firstIndex;
        for (std::uint32_t i = 0; i + 2 < span.indexCount; i += 3) {
            const TexelCorner corners[3] = {corner(index[i]), corner(index[i + 1]), corner(index[i + 2])};
            if (!(TexelStepBound(corners, width, height) <= kMagnifiedStep)) return false;
        }
    }
    return true;
}
