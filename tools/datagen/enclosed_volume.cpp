// Enclosed regions of the models (see enclosed_volume.h).
#include "enclosed_volume.h"

namespace datagen {

EnclosedVolume EnclosedVolume::Box(Vec3 lo, Vec3 hi) {
    EnclosedVolume v;
    // Each lower bound is stored negated: x >= lo.x becomes -x <= -lo.x, so one test serves all
    // six faces.
    v.planes_ = {{{-1, 0, 0}, -lo.x}, {{1, 0, 0}, hi.x},   {{0, -1, 0}, -lo.y},
                 {{0, 1, 0}, hi.y},   {{0, 0, -1}, -lo.z}, {{0, 0, 1}, hi.z}};
    return v;
}

EnclosedVolume EnclosedVolume::Extrusion(const std::vector<std::array<float, 2>>& zy, float x0, float x1) {
    EnclosedVolume v;
    v.planes_ = {{{-1, 0, 0}, -x0}, {{1, 0, 0}, x1}};
    const auto [cz, cy] = OutlineCentre(zy);
    for (std::size_t i = 0; i < zy.size(); ++i) {
        const auto& a = zy[i];
        const auto& b = zy[(i + 1) % zy.size()];
        // The edge's normal in the (z, y) plane, turned away from the profile's centre.
        Vec3 n = Normalize({0, b[0] - a[0], a[1] - b[1]});
        // Either winding of the profile works. For the edge (0, 0) to (2, 0) with the centre at
        // (1, 1), n starts as +y, the sum is -1, and n flips to -y.
        if (n.z * (a[0] - cz) + n.y * (a[1] - cy) < 0) n = n * -1.0f;
        v.planes_.push_back({n, n.z * a[0] + n.y * a[1]});
    }
    return v;
}

bool EnclosedVolume::Holds(Vec3 p) const {
    // The normals are unit length, so this is a distance: in a box from 0 to 1, x = 1 fails
    // against 0.9999.
    constexpr float kHair = 1e-4f;
    for (const Plane& plane : planes_)
        if (Dot(plane.n, p) > plane.d - kHair) return false;
    return true;
}

void EraseEnclosed(Mesh& m, const std::vector<EnclosedVolume>& volumes) {
    m.EraseTriangles([&](const Vertex& a, const Vertex& b, const Vertex& c) {
        // One volume must hold all three corners, since convexity says nothing about a triangle
        // spanning two.
        for (const EnclosedVolume& v : volumes)
            if (v.Holds(a.p) && v.Holds(b.p) && v.Holds(c.p)) return true;
        return false;
    });
}

} // namespace datagen
