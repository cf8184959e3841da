// Bounding spheres of index ranges and the view-volume test (geometry_cull.h).
#include "platform/geometry_cull.h"

#include <algorithm>
#include <cmath>

#include "platform/mesh.h"

// Two passes over the range: the first finds the box whose middle becomes the centre, the second
// the vertex farthest from it. Vertices are reached through the indices, so those the range does
// not use have no effect.
CullSphere SphereOf(const MeshGeometry& geometry, std::uint32_t firstIndex, std::uint32_t indexCount) {
    CullSphere s;
    s.firstIndex = firstIndex;
    s.indexCount = indexCount;
    // Opposite infinities let the first vertex set both bounds.
    float lo[3] = {INFINITY, INFINITY, INFINITY}, hi[3] = {-INFINITY, -INFINITY, -INFINITY};
    const std::uint32_t end = firstIndex + indexCount;
    for (std::uint32_t i = firstIndex; i < end; ++i) {
        const MeshVertex& v = geometry.vertices[geometry.indices[i]];
        const float p[3] = {v.px, v.py, v.pz};
        for (int k = 0; k < 3; ++k) {
            lo[k] = std::min(lo[k], p[k]);
            hi[k] = std::max(hi[k], p[k]);
        }
    }
    for (int k = 0; k < 3; ++k) s.center[k] = 0.5f * (lo[k] + hi[k]);
    // Kept squared through the loop, so a single square root at the end is enough.
    float farthest = 0;
    for (std::uint32_t i = firstIndex; i < end; ++i) {
        const MeshVertex& v = geometry.vertices[geometry.indices[i]];
        const float d[3] = {v.px - s.center[0], v.py - s.center[1], v.pz - s.center[2]};
        farthest = std::max(farthest, d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    }
    // A little more than the farthest vertex: rounding must never cull a triangle that shows.
    s.radius = std::sqrt(farthest) * 1.001f + 1e-4f;
    return s;
}

CullVolume VolumeOf(const D3DXMATRIX& m) {
    // Row vectors: clip x = v · column 1, …, w = v · column 4.
    auto column = [&](int c, float out[4]) {
        out[0] = m.m[0][c];
        out[1] = m.m[1][c];
        out[2] = m.m[2][c];
        out[3] = m.m[3][c];
    };
    float x[4], y[4], z[4], w[4];
    column(0, x);
    column(1, y);
    column(2, z);
    column(3, w);
    CullVolume v{};
    // v · (w + x) equals clip w + clip x, so sums and differences of columns test a point before
    // it is transformed.
    for (int k = 0; k < 4; ++k) {
        v.planes[0][k] = w[k] + x[k]; // −w ≤ x
        v.planes[1][k] = w[k] - x[k]; // x ≤ w
        v.planes[2][k] = w[k] + y[k];
        v.planes[3][k] = w[k] - y[k];
        v.planes[4][k] = z[k];        // 0 ≤ z
        v.planes[5][k] = w[k] - z[k]; // z ≤ w
    }
    return v;
}

bool SphereMayShow(const CullVolume& volume, const CullSphere& s) {
    for (const auto& p : volume.planes) {
        // The planes are not unit length, so the radius is scaled to match. With plane (2, 0, 0,
        // 4) and radius 1, a centre at x = −3 gives −2, not below −2, and stays; x = −3.5 gives −3
        // and is culled.
        float length = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
        float distance = p[0] * s.center[0] + p[1] * s.center[1] + p[2] * s.center[2] + p[3];
        if (distance < -s.radius * length) return false;
    }
    return true;
}
