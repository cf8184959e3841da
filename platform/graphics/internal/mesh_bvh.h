// The ray test of meshes (platform-internal): one triangle test that the brute-force search and the
// bounding volume hierarchy share, and the hierarchy itself.
//
// The triangle test is Möller–Trumbore without culling, in lengths of the direction vector, accepting
// t ≥ 0, with a hair of slack at the edges so that neighbouring faces leave no cracks. A hit is kept only
// where its t also lies in the ray's interval through the triangle's slightly padded box, computed exactly as
// the hierarchy computes node intervals. Rounding is monotonic, so a triangle's interval lies inside every
// enclosing node's interval: whatever the brute-force search accepts, the hierarchy reaches, and the two
// agree bit for bit (a nearly parallel ray whose computed hit lands outside the triangle is a miss for both).
// Ties in t go to the lower face index.
//
// MeshBvh: binned SAH over triangle centroids, at most four triangles per leaf (except past a depth that
// only degenerate meshes reach), nodes flattened with sibling pairs side by side, traversed front to back
// with a fixed stack, skipping nodes that start beyond the nearest hit so far. Immutable once built.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/base/d3dx_math.h"

struct MeshGeometry;

struct RayHit {
    float t = INFINITY;
    float u = 0;
    float v = 0;
    std::uint32_t face = 0xFFFFFFFFu;

    bool Found() const { return face != 0xFFFFFFFFu; }
    bool Keeps(float tOther, std::uint32_t faceOther) const {
        return tOther < t || (tOther == t && faceOther < face);
    }
};

// A ray with what every box test needs precomputed.
struct BvhRay {
    D3DXVECTOR3 origin;
    D3DXVECTOR3 dir;
    float inv[3];
    int negative[3];

    BvhRay(const D3DXVECTOR3& o, const D3DXVECTOR3& d) : origin(o), dir(d) {
        const float* dv = &dir.x;
        for (int a = 0; a < 3; ++a) {
            inv[a] = 1.0f / dv[a];
            negative[a] = std::signbit(inv[a]) ? 1 : 0;
        }
    }
};

struct BvhBox {
    float lo[3];
    float hi[3];
};

// The interval [tNear, tFar] of the ray inside the box (empty when tNear > tFar). An axis the ray runs
// along, at the box's boundary, gives 0 × ∞ = NaN, which the comparisons ignore: a ray on a face is inside.
inline void RayBoxInterval(const BvhRay& ray, const BvhBox& box, float& tNear, float& tFar) {
    const float* o = &ray.origin.x;
    tNear = -INFINITY;
    tFar = INFINITY;
    for (int a = 0; a < 3; ++a) {
        float nearPlane = ray.negative[a] ? box.hi[a] : box.lo[a];
        float farPlane = ray.negative[a] ? box.lo[a] : box.hi[a];
        float t0 = (nearPlane - o[a]) * ray.inv[a];
        float t1 = (farPlane - o[a]) * ray.inv[a];
        if (t0 > tNear) tNear = t0;
        if (t1 < tFar) tFar = t1;
    }
    // Widened by a few ulps at both ends so that rounding never shrinks it below the exact interval; the
    // widening is monotonic, so a box inside another still gives an interval inside the other's.
    constexpr float kOut = 1.0000004f, kIn = 0.9999996f;
    tNear *= tNear > 0.0f ? kIn : kOut;
    tFar *= tFar > 0.0f ? kOut : kIn;
}

// fmin and fmax without their NaN rule, which keeps them from compiling to one instruction: a NaN
// coordinate makes its triangle a miss in the triangle test before its box is looked at.
inline float Lesser(float a, float b) {
    return b < a ? b : a;
}
inline float Greater(float a, float b) {
    return b > a ? b : a;
}

// The triangle (v0, v0 + e1, v0 + e2) boxed and padded by a small part of its coordinates' size.
inline BvhBox TriangleBox(const D3DXVECTOR3& v0, const D3DXVECTOR3& e1, const D3DXVECTOR3& e2) {
    D3DXVECTOR3 v1 = v0 + e1, v2 = v0 + e2;
    const float* c[3] = {&v0.x, &v1.x, &v2.x};
    BvhBox box;
    float size = 1.0f;
    for (int a = 0; a < 3; ++a) {
        box.lo[a] = Lesser(Lesser(c[0][a], c[1][a]), c[2][a]);
        box.hi[a] = Greater(Greater(c[0][a], c[1][a]), c[2][a]);
        size = Greater(size, Greater(std::fabs(box.lo[a]), std::fabs(box.hi[a])));
    }
    float pad = size * 1e-5f;
    for (int a = 0; a < 3; ++a) {
        box.lo[a] -= pad;
        box.hi[a] += pad;
    }
    return box;
}

inline D3DXVECTOR3 Cross(const D3DXVECTOR3& a, const D3DXVECTOR3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float Dot(const D3DXVECTOR3& a, const D3DXVECTOR3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// Möller–Trumbore against the triangle (v0, v0 + e1, v0 + e2); the NaN-proof comparisons reject the
// results of a degenerate triangle or a parallel ray. The barycentric bounds have a little slack: exact
// bounds let rounding open holes along shared edges and at shared corners, where a ray straight down
// onto the terrain would then fall through both neighbours.
inline bool RayTriangle(const BvhRay& ray, const D3DXVECTOR3& v0, const D3DXVECTOR3& e1,
                        const D3DXVECTOR3& e2, float& t, float& u, float& v) {
    constexpr float kSlack = 1e-5f;
    D3DXVECTOR3 p = Cross(ray.dir, e2);
    float det = Dot(e1, p);
    if (!(det != 0.0f)) return false;
    float invDet = 1.0f / det;
    D3DXVECTOR3 s = ray.origin - v0;
    u = Dot(s, p) * invDet;
    if (!(u >= -kSlack && u <= 1.0f + kSlack)) return false;
    D3DXVECTOR3 q = Cross(s, e1);
    v = Dot(ray.dir, q) * invDet;
    if (!(v >= -kSlack && u + v <= 1.0f + kSlack)) return false;
    t = Dot(e2, q) * invDet;
    if (!(t >= 0.0f)) return false;
    float tNear, tFar;
    RayBoxInterval(ray, TriangleBox(v0, e1, e2), tNear, tFar);
    return tNear <= t && t <= tFar;
}

class MeshBvh {
public:
    explicit MeshBvh(const MeshGeometry& geometry);

    // The nearest hit of the ray; hit.Found() is false for a miss.
    RayHit Intersect(const D3DXVECTOR3& origin, const D3DXVECTOR3& dir) const;

    std::size_t NodeCount() const { return nodes_.size(); }
    int Depth() const { return depth_; }

private:
    struct Node {
        BvhBox box;
        std::uint32_t index; // leaf: first triangle; inner: left child (the right one follows it)
        std::uint32_t count; // triangles of a leaf; 0 for an inner node
    };
    struct Triangle {
        D3DXVECTOR3 v0, e1, e2;
        std::uint32_t face;
    };
    struct Build;

    std::vector<Node> nodes_;
    std::vector<Triangle> triangles_;
    int depth_ = 0;
};
