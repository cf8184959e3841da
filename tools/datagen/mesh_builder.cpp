// The solids of the models (see mesh_builder.h).
#include "mesh_builder.h"

#include <algorithm>

#include "prng.h"

namespace datagen {

// Drops the coordinate the normal points along most and uses the other two as the texture plane.
// On side faces, u changes sign with the normal, so opposite sides run the same way round. With
// scale 0.5, the point (2, 1, 3) gets u -1.5 on a +x face and 1.5 on a -x face, with v -0.5 on
// both.
void PlanarUv(Vec3 p, Vec3 n, float scale, float& u, float& v) {
    float ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
    // Ties go to y, then to x, so a face sloping at exactly 45 degrees is mapped from above.
    if (ay >= ax && ay >= az) {
        u = p.x * scale;
        v = -p.z * scale;
    } else if (ax >= az) {
        u = (n.x > 0 ? -p.z : p.z) * scale;
        v = -p.y * scale;
    } else {
        u = (n.z > 0 ? p.x : -p.x) * scale;
        v = -p.y * scale;
    }
}

// The name alone decides a match: a second material with a known name but other colours is dropped
// and the first one's index returned.
int Mesh::AddMaterial(const Material& m) {
    for (std::size_t i = 0; i < materials_.size(); ++i)
        if (materials_[i].name == m.name) return static_cast<int>(i);
    materials_.push_back(m);
    return static_cast<int>(materials_.size() - 1);
}

// Equal vertices are not merged, which lets neighbouring faces keep their own normals at a shared
// corner. The returned index holds until EraseTriangles renumbers the vertices.
std::uint32_t Mesh::AddVertex(const Vertex& v) {
    vertices_.push_back(v);
    return static_cast<std::uint32_t>(vertices_.size() - 1);
}

// The two arrays run in parallel, so whatever adds, drops or reorders triangles must do the same
// to their materials.
void Mesh::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, int material) {
    triangles_.push_back({a, b, c});
    triangleMaterials_.push_back(material);
}

void Mesh::Polygon(const std::vector<Vec3>& corners, int material, float uvScale, Vec3 outward) {
    Vec3 n{};
    // Summing the fan's cross products weights each triangle by its area, so corners in a straight
    // line add nothing and a slightly bent quad gets an average normal.
    for (std::size_t i = 1; i + 1 < corners.size(); ++i)
        n = n + Cross(corners[i] - corners[0], corners[i + 1] - corners[0]);
    n = Normalize(n);
    std::vector<Vec3> pts = corners;
    // The game's world is left-handed and draws both windings; the normal is what must point outward.
    if (Length(outward) > 0 && Dot(n, outward) < 0) n = n * -1.0f;
    std::uint32_t first = static_cast<std::uint32_t>(vertices_.size());
    for (const Vec3& p : pts) {
        Vertex v;
        v.p = p;
        v.n = n;
        PlanarUv(p, n, uvScale, v.u, v.v);
        AddVertex(v);
    }
    // A fan from the first corner, (0, 1, 2) and (0, 2, 3) for a quad, which is why the outline
    // must be convex. The corner order stays as given even where the normal was turned, so winding
    // alone does not tell which side is out.
    for (std::uint32_t i = 1; i + 1 < pts.size(); ++i) AddTriangle(first, first + i, first + i + 1, material);
}

void Mesh::Box(Vec3 lo, Vec3 hi, int material, float s) {
    Vec3 c = (lo + hi) * 0.5f;
    // Bits 0, 1 and 2 of the corner number choose the high x, y and z: corner 5 is (hi.x, lo.y,
    // hi.z).
    auto P = [&](int i) { return Vec3{(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z}; };
    const int faces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1},
                             {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
    for (const auto& f : faces) {
        std::vector<Vec3> q = {P(f[0]), P(f[1]), P(f[2]), P(f[3])};
        Vec3 mid = (q[0] + q[1] + q[2] + q[3]) * 0.25f;
        // The direction from the box's centre to the face's middle settles the normal, so the
        // table's rows need no common winding.
        Polygon(q, material, s, mid - c);
    }
}

// The result keeps the (z, y) order of its input. An empty outline divides zero by zero and gives
// NaN.
std::array<float, 2> OutlineCentre(const std::vector<std::array<float, 2>>& zy) {
    float cz = 0, cy = 0;
    for (const auto& p : zy) {
        cz += p[0];
        cy += p[1];
    }
    return {cz / static_cast<float>(zy.size()), cy / static_cast<float>(zy.size())};
}

void Mesh::ExtrudeX(const std::vector<std::array<float, 2>>& zy, float x0, float x1, int material, float s) {
    const auto [cz, cy] = OutlineCentre(zy);
    Vec3 centre{(x0 + x1) * 0.5f, cy, cz};
    std::vector<Vec3> left, right;
    for (const auto& p : zy) {
        left.push_back({x0, p[1], p[0]});
        right.push_back({x1, p[1], p[0]});
    }
    // The end normals are fixed to -x and +x, so x0 must be the smaller; callers with mirrored
    // parts sort the two first.
    Polygon(left, material, s, {-1, 0, 0});
    Polygon(right, material, s, {1, 0, 0});
    for (std::size_t i = 0; i < zy.size(); ++i) {
        // The modulo joins the last corner back to the first, closing the outline.
        std::size_t j = (i + 1) % zy.size();
        std::vector<Vec3> q = {left[i], left[j], right[j], right[i]};
        Vec3 mid = (q[0] + q[1] + q[2] + q[3]) * 0.25f;
        Polygon(q, material, s, mid - centre);
    }
}

void Mesh::Loft(const std::vector<std::array<float, 2>>& lower, float y0,
                const std::vector<std::array<float, 2>>& upper, float y1, int material, float s) {
    std::vector<Vec3> lo, hi;
    Vec3 centre{};
    for (const auto& p : lower) lo.push_back({p[0], y0, p[1]});
    for (const auto& p : upper) hi.push_back({p[0], y1, p[1]});
    for (const Vec3& p : lo) centre = centre + p;
    for (const Vec3& p : hi) centre = centre + p;
    centre = centre * (1.0f / static_cast<float>(lo.size() + hi.size()));
    Polygon(lo, material, s, {0, -1, 0});
    Polygon(hi, material, s, {0, 1, 0});
    // Counts the lower ring but indexes both, hence the equal corner counts. The end normals
    // likewise need y0 below y1.
    for (std::size_t i = 0; i < lo.size(); ++i) {
        std::size_t j = (i + 1) % lo.size();
        std::vector<Vec3> q = {lo[i], lo[j], hi[j], hi[i]};
        Vec3 mid = (q[0] + q[1] + q[2] + q[3]) * 0.25f;
        Polygon(q, material, s, mid - centre);
    }
}

namespace {

// Builds two unit vectors square to the axis, which must itself have unit length. Near vertical
// the reference changes from y to x, as a cross product of almost parallel vectors would vanish.
// For axis +x, e1 is -z and e2 is +y.
void Basis(Vec3 axis, Vec3& e1, Vec3& e2) {
    Vec3 ref = std::fabs(axis.y) < 0.9f ? Vec3{0, 1, 0} : Vec3{1, 0, 0};
    e1 = Normalize(Cross(ref, axis));
    e2 = Cross(axis, e1);
}

} // namespace

void Mesh::Cylinder(Vec3 a, Vec3 b, float radius, int segments, int material, Ends ends,
                    std::array<float, 4> capUv, float vRepeat) {
    Vec3 axis = Normalize(b - a), e1, e2;
    Basis(axis, e1, e2);
    std::uint32_t first = static_cast<std::uint32_t>(vertices_.size());
    // One step more than the segments: the last pair repeats the first position with u 1 instead
    // of 0, otherwise the closing segment would squeeze the whole texture in backwards. Twelve
    // segments give 26 side vertices.
    for (int i = 0; i <= segments; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(segments);
        float ang = t * 2.0f * kPi;
        Vec3 dir = e1 * std::cos(ang) + e2 * std::sin(ang);
        for (int k = 0; k < 2; ++k) {
            Vertex v;
            v.p = (k ? b : a) + dir * radius;
            v.n = dir;
            v.u = t;
            v.v = k ? vRepeat : 0.0f;
            AddVertex(v);
        }
    }
    for (int i = 0; i < segments; ++i) {
        // Vertices lie in pairs, a's end then b's, so i0 + 2 and i0 + 3 are the next pair around.
        std::uint32_t i0 = first + static_cast<std::uint32_t>(2 * i);
        AddTriangle(i0, i0 + 1, i0 + 3, material);
        AddTriangle(i0, i0 + 3, i0 + 2, material);
    }
    for (int k = 0; k < 2; ++k) {
        // k 0 is the end at a and k 1 the end at b; each is skipped when only the other was asked
        // for.
        if (ends == Ends::None || ends == (k ? Ends::Start : Ends::End)) continue;
        Vec3 c = k ? b : a, n = k ? axis : axis * -1.0f;
        Vertex centre;
        centre.p = c;
        centre.n = n;
        centre.u = (capUv[0] + capUv[2]) * 0.5f;
        centre.v = (capUv[1] + capUv[3]) * 0.5f;
        // The ends need vertices of their own, as their normals run along the axis and their
        // texture coordinates come from capUv.
        std::uint32_t ci = AddVertex(centre);
        std::uint32_t ring = static_cast<std::uint32_t>(vertices_.size());
        for (int i = 0; i <= segments; ++i) {
            float ang = static_cast<float>(i) / static_cast<float>(segments) * 2.0f * kPi;
            float cs = std::cos(ang), sn = std::sin(ang);
            Vertex v;
            v.p = c + (e1 * cs + e2 * sn) * radius;
            v.n = n;
            // With capUv (0, 0, 0.75, 1) the centre is (0.375, 0.5) and u swings by 0.375,
            // covering 0 to 0.75.
            v.u = centre.u + 0.5f * (capUv[2] - capUv[0]) * cs;
            v.v = centre.v + 0.5f * (capUv[3] - capUv[1]) * sn;
            AddVertex(v);
        }
        for (int i = 0; i < segments; ++i)
            AddTriangle(ci, ring + static_cast<std::uint32_t>(i), ring + static_cast<std::uint32_t>(i + 1),
                        material);
    }
}

void Mesh::Cone(Vec3 a, Vec3 b, float radius, int segments, int material) {
    Vec3 axis = Normalize(b - a), e1, e2;
    Basis(axis, e1, e2);
    // Leaning the normal toward the tip by radius over length sets it square to the side: at
    // radius 1 and length 2, d + 0.5 axis is perpendicular to 2 axis - d. The two points must
    // differ, and the base stays open.
    float slope = radius / Length(b - a);
    for (int i = 0; i < segments; ++i) {
        float a0 = static_cast<float>(i) / static_cast<float>(segments) * 2.0f * kPi;
        float a1 = static_cast<float>(i + 1) / static_cast<float>(segments) * 2.0f * kPi;
        Vec3 d0 = e1 * std::cos(a0) + e2 * std::sin(a0), d1 = e1 * std::cos(a1) + e2 * std::sin(a1);
        Vertex v0, v1, tip;
        v0.p = a + d0 * radius;
        v0.n = Normalize(d0 + axis * slope);
        v0.u = static_cast<float>(i) / static_cast<float>(segments);
        v1.p = a + d1 * radius;
        v1.n = Normalize(d1 + axis * slope);
        v1.u = static_cast<float>(i + 1) / static_cast<float>(segments);
        tip.p = b;
        // The tip is repeated per segment with the normal of that segment's middle, since a single
        // shared tip could hold only one direction.
        tip.n = Normalize((d0 + d1) * 0.5f + axis * slope);
        tip.u = (v0.u + v1.u) * 0.5f;
        tip.v = 1;
        AddTriangle(AddVertex(v0), AddVertex(v1), AddVertex(tip), material);
    }
}

void Mesh::Append(const Mesh& other) {
    std::vector<int> remap;
    // Maps the other mesh's material numbers to this one's. The enemy's tracks hold their material
    // as 0, which becomes 2 in the hull, where that name is already known.
    for (const Material& m : other.materials_) remap.push_back(AddMaterial(m));
    // Must be read before the insert: with 100 vertices here, triangle (0, 1, 2) becomes (100,
    // 101, 102).
    std::uint32_t base = static_cast<std::uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), other.vertices_.begin(), other.vertices_.end());
    for (std::size_t i = 0; i < other.triangles_.size(); ++i) {
        const auto& t = other.triangles_[i];
        AddTriangle(t[0] + base, t[1] + base, t[2] + base,
                    remap[static_cast<std::size_t>(other.triangleMaterials_[i])]);
    }
}

// Works on copies in three passes, so the predicate sees the old vertices throughout: keep
// triangles and mark their corners, pack the marked vertices, then renumber. Materials stay even
// when nothing uses them any more.
void Mesh::EraseTriangles(const std::function<bool(const Vertex&, const Vertex&, const Vertex&)>& hidden) {
    std::vector<std::array<std::uint32_t, 3>> triangles;
    std::vector<int> materials;
    std::vector<std::uint32_t> newIndex(vertices_.size(), 0);
    std::vector<bool> used(vertices_.size(), false);
    for (std::size_t i = 0; i < triangles_.size(); ++i) {
        const auto& t = triangles_[i];
        if (hidden(vertices_[t[0]], vertices_[t[1]], vertices_[t[2]])) continue;
        triangles.push_back(t);
        materials.push_back(triangleMaterials_[i]);
        for (std::uint32_t v : t) used[v] = true;
    }
    std::vector<Vertex> vertices;
    for (std::size_t v = 0; v < vertices_.size(); ++v)
        if (used[v]) {
            // If only vertices 1, 3 and 4 are used, they become 0, 1 and 2 in the same order.
            newIndex[v] = static_cast<std::uint32_t>(vertices.size());
            vertices.push_back(vertices_[v]);
        }
    for (auto& t : triangles)
        for (std::uint32_t& v : t) v = newIndex[v];
    vertices_ = std::move(vertices);
    triangles_ = std::move(triangles);
    triangleMaterials_ = std::move(materials);
}

// Texture coordinates stay as they were computed at the old position, so the picture moves with
// the part.
void Mesh::Translate(Vec3 d) {
    for (Vertex& v : vertices_) v.p = v.p + d;
}

void Mesh::FacingFirst(const std::vector<Vec3>& eyes) {
    // A face's side comes from its corners; its vertex normals say which way is out.
    auto seenBy = [&](std::size_t t) {
        const Vertex &a = vertices_[triangles_[t][0]], &b = vertices_[triangles_[t][1]],
                     &c = vertices_[triangles_[t][2]];
        Vec3 n = Cross(b.p - a.p, c.p - a.p);
        // Needed because Polygon may turn a normal without reversing its corners.
        if (Dot(n, a.n + b.n + c.n) < 0) n = n * -1.0f;
        int count = 0;
        for (Vec3 eye : eyes)
            if (Dot(n, eye - a.p) > 0) ++count;
        return count;
    };
    std::vector<std::pair<int, std::size_t>> order;
    // Negated counts make an ascending sort put the most seen first: counts 2, 5, 2 give the order
    // 1, 0, 2. Without eyes the order is unchanged.
    for (std::size_t t = 0; t < triangles_.size(); ++t) order.push_back({-seenBy(t), t});
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    std::vector<std::array<std::uint32_t, 3>> triangles;
    std::vector<int> materials;
    for (const auto& entry : order) {
        triangles.push_back(triangles_[entry.second]);
        materials.push_back(triangleMaterials_[entry.second]);
    }
    triangles_ = std::move(triangles);
    triangleMaterials_ = std::move(materials);
}

} // namespace datagen
