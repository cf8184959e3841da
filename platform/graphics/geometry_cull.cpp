// Bounding spheres and chunks of index ranges and the view-volume test (geometry_cull.h).
#include "platform/graphics/internal/geometry_cull.h"

#include <algorithm>
#include <cmath>

#include "platform/graphics/mesh.h"

namespace {

// Cells per side of the grid over a chunked range: enough that the part of the ground behind or beside
// the camera falls in chunks of its own, few enough that the visible part goes in a few dozen draws.
constexpr int kGridCells = 8;
// Two visible chunks this few triangles apart go in one draw, the out-of-view ones between them
// included: a draw costs the driver more than shading a few dozen vertices it then clips away.
constexpr std::uint32_t kJoinedTriangles = 32;

const MeshVertex& VertexAt(const MeshGeometry& geometry, std::uint32_t index) {
    return geometry.vertices[geometry.indices[index]];
}

CullBox BoxOf(const MeshGeometry& geometry, std::uint32_t firstIndex, std::uint32_t indexCount) {
    CullBox b;
    for (int k = 0; k < 3; ++k) {
        b.lo[k] = INFINITY;
        b.hi[k] = -INFINITY;
    }
    const std::uint32_t end = firstIndex + indexCount;
    for (std::uint32_t i = firstIndex; i < end; ++i) {
        const MeshVertex& v = VertexAt(geometry, i);
        const float p[3] = {v.px, v.py, v.pz};
        for (int k = 0; k < 3; ++k) {
            b.lo[k] = std::min(b.lo[k], p[k]);
            b.hi[k] = std::max(b.hi[k], p[k]);
        }
    }
    return b;
}

CullSphere SphereAround(const MeshGeometry& geometry, const CullBox& box, std::uint32_t firstIndex,
                        std::uint32_t indexCount) {
    CullSphere s;
    for (int k = 0; k < 3; ++k) s.center[k] = 0.5f * (box.lo[k] + box.hi[k]);
    float farthest = 0;
    const std::uint32_t end = firstIndex + indexCount;
    for (std::uint32_t i = firstIndex; i < end; ++i) {
        const MeshVertex& v = VertexAt(geometry, i);
        const float d[3] = {v.px - s.center[0], v.py - s.center[1], v.pz - s.center[2]};
        farthest = std::max(farthest, d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    }
    // A little more than the farthest vertex: rounding must never cull a triangle that shows.
    s.radius = std::sqrt(farthest) * 1.001f + 1e-4f;
    return s;
}

// The grid cell of triangle t's centre: x and z of the range's box cut into kGridCells each.
int CellOf(const MeshGeometry& geometry, const CullBox& box, std::uint32_t t) {
    float cx = 0, cz = 0;
    for (std::uint32_t k = 0; k < 3; ++k) {
        const MeshVertex& v = VertexAt(geometry, t + k);
        cx += v.px;
        cz += v.pz;
    }
    auto cell = [](float centre, float lo, float hi) {
        float span = hi - lo;
        if (!(span > 0)) return 0;
        int c = int((centre / 3.0f - lo) / span * float(kGridCells));
        return std::clamp(c, 0, kGridCells - 1);
    };
    return cell(cx, box.lo[0], box.hi[0]) * kGridCells + cell(cz, box.lo[2], box.hi[2]);
}

std::vector<CullChunk> ChunksOf(const MeshGeometry& geometry, const CullBox& box, std::uint32_t firstIndex,
                                std::uint32_t indexCount) {
    std::vector<CullChunk> chunks;
    const std::uint32_t end = firstIndex + indexCount;
    std::uint32_t runStart = firstIndex;
    int runCell = CellOf(geometry, box, firstIndex);
    for (std::uint32_t t = firstIndex + 3; t <= end; t += 3) {
        int cell = t < end ? CellOf(geometry, box, t) : -1;
        if (cell == runCell) continue;
        chunks.push_back({runStart, t - runStart, BoxOf(geometry, runStart, t - runStart)});
        runStart = t;
        runCell = cell;
    }
    return chunks;
}

// How far rounding may move a plane's value at a point of this size: the GPU makes clip coordinates with
// its own order of operations, so a box touching a plane must count as inside.
float Slack(const float p[4], const float q[3]) {
    return 1e-4f *
           (std::fabs(p[0] * q[0]) + std::fabs(p[1] * q[1]) + std::fabs(p[2] * q[2]) + std::fabs(p[3]));
}

} // namespace

CullRange RangeOf(const MeshGeometry& geometry, std::uint32_t firstIndex, std::uint32_t indexCount) {
    CullRange r;
    r.firstIndex = firstIndex;
    r.indexCount = indexCount;
    CullBox box = BoxOf(geometry, firstIndex, indexCount);
    r.sphere = SphereAround(geometry, box, firstIndex, indexCount);
    if (indexCount / 3 >= kChunkedTriangles) r.chunks = ChunksOf(geometry, box, firstIndex, indexCount);
    return r;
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
        float length = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
        float distance = p[0] * s.center[0] + p[1] * s.center[1] + p[2] * s.center[2] + p[3];
        if (distance < -s.radius * length) return false;
    }
    return true;
}

bool BoxMayShow(const CullVolume& volume, const CullBox& b) {
    for (const auto& p : volume.planes) {
        // The corner farthest along the plane's normal: if even it is outside, the whole box is.
        const float q[3] = {p[0] >= 0 ? b.hi[0] : b.lo[0], p[1] >= 0 ? b.hi[1] : b.lo[1],
                            p[2] >= 0 ? b.hi[2] : b.lo[2]};
        float value = p[0] * q[0] + p[1] * q[1] + p[2] * q[2] + p[3];
        if (value < -Slack(p, q)) return false;
    }
    return true;
}

std::uint32_t SpansToDraw(const CullVolume& volume, const CullRange& range, std::vector<IndexSpan>& spans) {
    spans.clear();
    if (!SphereMayShow(volume, range.sphere)) return 0;
    if (range.chunks.empty()) {
        spans.push_back({range.firstIndex, range.indexCount});
        return range.indexCount;
    }
    for (const CullChunk& c : range.chunks) {
        if (!BoxMayShow(volume, c.box)) continue;
        if (!spans.empty() &&
            spans.back().firstIndex + spans.back().indexCount + 3 * kJoinedTriangles >= c.firstIndex)
            spans.back().indexCount = c.firstIndex + c.indexCount - spans.back().firstIndex;
        else
            spans.push_back({c.firstIndex, c.indexCount});
    }
    std::uint32_t drawn = 0;
    for (const IndexSpan& s : spans) drawn += s.indexCount;
    return drawn;
}
