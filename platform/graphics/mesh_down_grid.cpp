// Building and reading the grid of vertical ray tests (mesh_down_grid.h).
#include "platform/graphics/internal/mesh_down_grid.h"

#include <algorithm>
#include <cmath>

#include "platform/graphics/mesh.h"

namespace {

// Enough cells that a cell holds few triangles, few enough that large ones stay cheap to enter.
constexpr double kMaxCells = 1 << 20;

D3DXVECTOR3 Position(const MeshVertex& v) {
    return {v.px, v.py, v.pz};
}

} // namespace

MeshDownGrid::MeshDownGrid(const MeshGeometry& geometry) {
    const std::size_t faceCount = geometry.indices.size() / 3;
    std::vector<BvhBox> boxes;
    boxes.reserve(faceCount);
    std::vector<float> extents;
    lo_[0] = lo_[1] = INFINITY;
    hi_[0] = hi_[1] = -INFINITY;
    for (std::uint32_t f = 0; f < faceCount; ++f) {
        const std::uint32_t* idx = &geometry.indices[f * 3];
        D3DXVECTOR3 v0 = Position(geometry.vertices[idx[0]]);
        Triangle tri{v0, Position(geometry.vertices[idx[1]]) - v0, Position(geometry.vertices[idx[2]]) - v0, f};
        BvhBox box = TriangleBox(tri.v0, tri.e1, tri.e2);
        // A box that is not finite (a vertex at infinity or NaN) has no cells to be entered in.
        for (int a : {0, 2})
            if (!std::isfinite(box.lo[a]) || !std::isfinite(box.hi[a])) {
                usable_ = false;
                triangles_.clear();
                return;
            }
        triangles_.push_back(tri);
        boxes.push_back(box);
        for (int k = 0; k < 2; ++k) {
            int a = k * 2;
            lo_[k] = std::min(lo_[k], box.lo[a]);
            hi_[k] = std::max(hi_[k], box.hi[a]);
        }
        extents.push_back(std::max(box.hi[0] - box.lo[0], box.hi[2] - box.lo[2]));
    }
    if (triangles_.empty()) return;
    // Cells the size of a typical triangle, more coarse only when that would make too many.
    std::nth_element(extents.begin(), extents.begin() + extents.size() / 2, extents.end());
    double cell = std::max<double>(extents[extents.size() / 2], 1e-3);
    double width = std::max<double>(hi_[0] - lo_[0], 1e-3), depth = std::max<double>(hi_[1] - lo_[1], 1e-3);
    if (width / cell * (depth / cell) > kMaxCells) cell = std::sqrt(width * depth / kMaxCells);
    scale_ = float(1.0 / cell);
    cells_[0] = Cell(hi_[0], 0) + 1;
    cells_[1] = Cell(hi_[1], 1) + 1;

    // Counted first, then filled: one flat list, each cell's triangles in face order.
    std::vector<std::uint32_t> counts(std::size_t(cells_[0] * cells_[1]) + 1, 0);
    auto visit = [&](const BvhBox& box, auto&& action) {
        for (long z = Cell(box.lo[2], 1); z <= Cell(box.hi[2], 1); ++z)
            for (long x = Cell(box.lo[0], 0); x <= Cell(box.hi[0], 0); ++x) action(std::size_t(z * cells_[0] + x));
    };
    for (const BvhBox& box : boxes) visit(box, [&](std::size_t c) { ++counts[c + 1]; });
    first_.resize(counts.size());
    for (std::size_t c = 1; c < counts.size(); ++c) first_[c] = first_[c - 1] + counts[c];
    entries_.resize(first_.back());
    std::vector<std::uint32_t> next(first_.begin(), first_.end() - 1);
    for (std::uint32_t i = 0; i < boxes.size(); ++i) visit(boxes[i], [&](std::size_t c) { entries_[next[c]++] = i; });
}

long MeshDownGrid::Cell(float coordinate, int axis) const {
    return long(std::floor((coordinate - lo_[axis]) * scale_));
}

RayHit MeshDownGrid::Intersect(const D3DXVECTOR3& origin, const D3DXVECTOR3& dir) const {
    RayHit best;
    // Outside every box nothing can be hit.
    if (!(origin.x >= lo_[0] && origin.x <= hi_[0] && origin.z >= lo_[1] && origin.z <= hi_[1])) return best;
    long x = Cell(origin.x, 0), z = Cell(origin.z, 1);
    if (x < 0 || z < 0 || x >= cells_[0] || z >= cells_[1]) return best;
    BvhRay ray(origin, dir);
    const std::size_t cell = std::size_t(z * cells_[0] + x);
    for (std::uint32_t k = first_[cell]; k < first_[cell + 1]; ++k) {
        const Triangle& tri = triangles_[entries_[k]];
        float t, u, v;
        if (RayTriangle(ray, tri.v0, tri.e1, tri.e2, t, u, v) && best.Keeps(t, tri.face)) best = {t, u, v, tri.face};
    }
    return best;
}
