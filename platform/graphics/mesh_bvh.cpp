// Building and walking the mesh hierarchy. The build runs once per mesh (on its first ray), iteratively
// so that no mesh can exhaust the call stack; the walk allocates nothing.
#include "platform/graphics/internal/mesh_bvh.h"

#include <algorithm>
#include <array>

#include "platform/graphics/mesh.h"

namespace {

// A range of this many triangles or fewer becomes a leaf. A range that is split therefore has at
// least five, so halving it by count leaves triangles on both sides.
constexpr std::uint32_t kLeafSize = 4;
constexpr int kBins = 16;
// Past this depth splits halve the triangles by count, which bounds the depth (and the walk's stack).
constexpr int kSahDepth = 32;
// The walk replaces one entry by at most two, so it holds no more entries than the tree has
// levels. After kSahDepth, halving a 32-bit count down to four takes about thirty more levels,
// which stays well below this size.
constexpr int kStackSize = 128;

// The neutral start for Grow: the first finite box merged in replaces every bound. Its extents are
// minus infinity, so its HalfArea is infinite, not zero.
BvhBox EmptyBox() {
    return {{INFINITY, INFINITY, INFINITY}, {-INFINITY, -INFINITY, -INFINITY}};
}

// The running bound is the first argument of min and max, so a NaN in `other` leaves it unchanged.
void Grow(BvhBox& box, const BvhBox& other) {
    for (int a = 0; a < 3; ++a) {
        box.lo[a] = std::min(box.lo[a], other.lo[a]);
        box.hi[a] = std::max(box.hi[a], other.hi[a]);
    }
}

// Half the surface is enough because costs are only compared with each other. A box of 2 by 3 by 4
// gives 6 + 12 + 8 = 26.
float HalfArea(const BvhBox& box) {
    float dx = box.hi[0] - box.lo[0], dy = box.hi[1] - box.lo[1], dz = box.hi[2] - box.lo[2];
    return dx * dy + dy * dz + dz * dx;
}

D3DXVECTOR3 Position(const MeshVertex& v) {
    return {v.px, v.py, v.pz};
}

} // namespace

// Working data that lives only while the constructor runs. `boxes` and `centroids` are indexed by
// original face number and never move; `order` is a permutation of the faces in which each node
// owns a half-open range. A split rearranges only its own range, so finished leaves elsewhere stay
// valid.
struct MeshBvh::Build {
    std::vector<BvhBox> boxes;
    std::vector<float> centroids; // three per triangle
    std::vector<std::uint32_t> order;

    // Work still to do: `node` is a slot already present in nodes_, to be filled from the
    // triangles order[begin, end). The root has depth 1.
    struct Range {
        std::uint32_t node, begin, end;
        int depth;
    };

    float Centroid(std::uint32_t tri, int axis) const { return centroids[tri * 3 + axis]; }

    // Bins along each axis of the centroid bounds; an axis with no extent has none.
    struct Binning {
        float lo[3], scale[3];
        bool usable[3];

        explicit Binning(const BvhBox& bounds) {
            for (int a = 0; a < 3; ++a) {
                float extent = bounds.hi[a] - bounds.lo[a];
                lo[a] = bounds.lo[a];
                // The second test rejects an extent so small that the division overflows to
                // infinity.
                usable[a] = extent > 0.0f && kBins / extent < INFINITY;
                scale[a] = usable[a] ? kBins / extent : 0.0f;
            }
        }
        // With centroids from 2 to 10 the scale is 16 / 8 = 2, so centroid 5 falls in bin 6.
        // Centroid 10 gives 16, one past the end, and is clamped to bin 15.
        int Bin(float centroid, int axis) const {
            float f = (centroid - lo[axis]) * scale[axis];
            // Written so that a NaN (from infinite coordinates) lands in bin 0 instead of an undefined cast.
            if (!(f >= 0.0f)) return 0;
            return f >= kBins - 1 ? kBins - 1 : static_cast<int>(f);
        }
    };

    // The SAH split over binned centroids, all three axes binned in one pass: the position in `order`
    // where the right half starts, or 0 when binning cannot separate the triangles.
    std::uint32_t SahSplit(std::uint32_t begin, std::uint32_t end, const BvhBox& bounds) {
        Binning binning(bounds);
        std::array<std::array<BvhBox, kBins>, 3> binBox;
        std::array<std::array<std::uint32_t, kBins>, 3> binCount{};
        for (auto& axis : binBox) axis.fill(EmptyBox());
        for (std::uint32_t i = begin; i < end; ++i) {
            std::uint32_t tri = order[i];
            for (int a = 0; a < 3; ++a) {
                if (!binning.usable[a]) continue;
                int b = binning.Bin(Centroid(tri, a), a);
                ++binCount[a][b];
                Grow(binBox[a][b], boxes[tri]);
            }
        }
        float bestCost = INFINITY;
        int bestAxis = -1, bestBin = 0;
        for (int a = 0; a < 3; ++a) {
            if (!binning.usable[a]) continue;
            // rightCost[b] is the cost of putting bins b to 15 on the right. Filling it from the
            // far end first lets the second sweep price each split in one step.
            std::array<float, kBins> rightCost{};
            BvhBox box = EmptyBox();
            std::uint32_t count = 0;
            for (int b = kBins - 1; b > 0; --b) {
                Grow(box, binBox[a][b]);
                count += binCount[a][b];
                // With no triangles the box is still empty, and its infinite area times zero would
                // be NaN.
                rightCost[b] = count ? HalfArea(box) * static_cast<float>(count) : 0.0f;
            }
            box = EmptyBox();
            count = 0;
            for (int b = 0; b < kBins - 1; ++b) {
                Grow(box, binBox[a][b]);
                count += binCount[a][b];
                // A split with one side empty would hand the whole range on to a child and make no
                // progress.
                if (count == 0 || count == end - begin) continue;
                // Each side costs its area times its triangle count: 2 triangles in area 3 against
                // 4 in area 5 cost 6 + 20 = 26.
                float cost = HalfArea(box) * static_cast<float>(count) + rightCost[b + 1];
                if (cost < bestCost) {
                    bestCost = cost;
                    bestAxis = a;
                    bestBin = b;
                }
            }
        }
        // Zero cannot be confused with a real split, since the left half is never empty and so the
        // split position is greater than `begin`. No axis is chosen when none is usable, all
        // centroids share one bin, or no cost is finite.
        if (bestAxis < 0) return 0;
        // Uses the same Bin as the counting pass, so both halves get exactly the triangles that
        // were counted for them.
        auto mid = std::partition(order.begin() + begin, order.begin() + end, [&](std::uint32_t tri) {
            return binning.Bin(Centroid(tri, bestAxis), bestAxis) <= bestBin;
        });
        return static_cast<std::uint32_t>(mid - order.begin());
    }

    // Splits by count along the widest centroid axis, so it makes progress even when all centroids
    // coincide. A range from 10 to 17 splits at 13, into 3 and 4 triangles.
    std::uint32_t MedianSplit(std::uint32_t begin, std::uint32_t end, const BvhBox& bounds) {
        int axis = 0;
        for (int a = 1; a < 3; ++a)
            if (bounds.hi[a] - bounds.lo[a] > bounds.hi[axis] - bounds.lo[axis]) axis = a;
        std::uint32_t mid = begin + (end - begin) / 2;
        std::nth_element(
            order.begin() + begin, order.begin() + mid, order.begin() + end,
            [&](std::uint32_t a, std::uint32_t b) { return Centroid(a, axis) < Centroid(b, axis); });
        return mid;
    }

    // The node's box and the box of its triangles' centroids, in one pass.
    void Bounds(std::uint32_t begin, std::uint32_t end, BvhBox& box, BvhBox& centroidBox) const {
        box = centroidBox = EmptyBox();
        for (std::uint32_t i = begin; i < end; ++i) {
            Grow(box, boxes[order[i]]);
            for (int a = 0; a < 3; ++a) {
                centroidBox.lo[a] = std::min(centroidBox.lo[a], Centroid(order[i], a));
                centroidBox.hi[a] = std::max(centroidBox.hi[a], Centroid(order[i], a));
            }
        }
    }
};

// Every index must name an existing vertex; none is checked here. A mesh without faces leaves
// nodes_ empty, which Intersect takes as a miss.
MeshBvh::MeshBvh(const MeshGeometry& geometry) {
    std::size_t faceCount = geometry.indices.size() / 3;
    if (faceCount == 0) return;
    Build build;
    build.boxes.resize(faceCount);
    build.centroids.resize(faceCount * 3);
    build.order.resize(faceCount);
    std::vector<Triangle> source(faceCount);
    for (std::uint32_t f = 0; f < faceCount; ++f) {
        const std::uint32_t* idx = &geometry.indices[f * 3];
        D3DXVECTOR3 v0 = Position(geometry.vertices[idx[0]]);
        // The face number travels with the triangle because the leaves store triangles in another
        // order, while hits report the original face.
        source[f] = {v0, Position(geometry.vertices[idx[1]]) - v0, Position(geometry.vertices[idx[2]]) - v0,
                     f};
        build.boxes[f] = TriangleBox(source[f].v0, source[f].e1, source[f].e2);
        for (int a = 0; a < 3; ++a)
            build.centroids[f * 3 + a] = 0.5f * (build.boxes[f].lo[a] + build.boxes[f].hi[a]);
        build.order[f] = f;
    }

    nodes_.push_back({});
    std::vector<Build::Range> work{{0, 0, static_cast<std::uint32_t>(faceCount), 1}};
    while (!work.empty()) {
        Build::Range r = work.back();
        work.pop_back();
        depth_ = std::max(depth_, r.depth);
        BvhBox centroids;
        build.Bounds(r.begin, r.end, nodes_[r.node].box, centroids);
        if (r.end - r.begin <= kLeafSize) {
            nodes_[r.node].index = r.begin;
            nodes_[r.node].count = r.end - r.begin;
            continue;
        }
        std::uint32_t mid = r.depth < kSahDepth ? build.SahSplit(r.begin, r.end, centroids) : 0;
        if (mid == 0) mid = build.MedianSplit(r.begin, r.end, centroids);
        // Siblings sit side by side, so a parent stores only the left index and a count of 0 marks
        // it as an inner node. Nodes are reached by index throughout, since push_back may move the
        // array.
        auto left = static_cast<std::uint32_t>(nodes_.size());
        nodes_.push_back({});
        nodes_.push_back({});
        nodes_[r.node].index = left;
        nodes_[r.node].count = 0;
        work.push_back({left + 1, mid, r.end, r.depth + 1});
        work.push_back({left, r.begin, mid, r.depth + 1});
    }

    // Leaf ranges are positions in `order`, so copying the triangles in that final order lets a
    // leaf read them as one contiguous run.
    triangles_.reserve(faceCount);
    for (std::uint32_t tri : build.order) triangles_.push_back(source[tri]);
}

RayHit MeshBvh::Intersect(const D3DXVECTOR3& origin, const D3DXVECTOR3& dir) const {
    RayHit best;
    if (nodes_.empty()) return best;
    BvhRay ray(origin, dir);
    struct Entry {
        std::uint32_t node;
        float tNear;
    };
    std::array<Entry, kStackSize> stack;
    int top = 0;
    float tNear, tFar;
    RayBoxInterval(ray, nodes_[0].box, tNear, tFar);
    // Written so that a NaN interval counts as a miss. A negative tNear is fine, as the origin may
    // lie inside the box; only a box wholly behind it is dropped.
    if (!(tNear <= tFar && tFar >= 0.0f)) return best;
    stack[top++] = {0, tNear};
    while (top > 0) {
        Entry e = stack[--top];
        // A closer hit may have been found since this entry was pushed. The comparison is strict,
        // so a box starting exactly at best.t is still opened and Keeps decides between equal
        // distances.
        if (e.tNear > best.t) continue;
        const Node& node = nodes_[e.node];
        if (node.count > 0) {
            for (std::uint32_t k = node.index; k < node.index + node.count; ++k) {
                const Triangle& tri = triangles_[k];
                float t, u, v;
                if (RayTriangle(ray, tri.v0, tri.e1, tri.e2, t, u, v) && best.Keeps(t, tri.face))
                    best = {t, u, v, tri.face};
            }
            continue;
        }
        Entry near{node.index, 0}, far{node.index + 1, 0};
        float nearExit, farExit;
        RayBoxInterval(ray, nodes_[near.node].box, near.tNear, nearExit);
        RayBoxInterval(ray, nodes_[far.node].box, far.tNear, farExit);
        bool nearLive = near.tNear <= nearExit && nearExit >= 0.0f && near.tNear <= best.t;
        bool farLive = far.tNear <= farExit && farExit >= 0.0f && far.tNear <= best.t;
        if (nearLive && farLive && far.tNear < near.tNear)
            std::swap(near, far);
        else if (!nearLive) {
            // Moves the only possible live child into `near`; if both are dead the swap changes
            // nothing.
            std::swap(near, far);
            std::swap(nearLive, farLive);
        }
        // The farther child goes on first so that the nearer is popped next, and a hit found there
        // can rule the farther one out unopened.
        if (farLive) stack[top++] = far;
        if (nearLive) stack[top++] = near;
    }
    return best;
}
