// Meshes as the generator builds them before writing them as .x files: vertices with normals and
// texture coordinates, triangles with a material each, and the solids the models are made of.
//
// Coordinates are game units, y up, +z forward (left-handed, as the game's world). Flat solids get one
// normal per face; round ones share normals around their sides. Texture coordinates of flat faces come
// from a planar projection of the face's dominant axis, `uvScale` texture repeats per unit, so tiling
// textures keep one scale over every part of a model.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace datagen {

struct Vec3 {
    float x = 0, y = 0, z = 0;
};
inline Vec3 operator+(Vec3 a, Vec3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline Vec3 operator-(Vec3 a, Vec3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline Vec3 operator*(Vec3 a, float k) {
    return {a.x * k, a.y * k, a.z * k};
}
inline float Dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float Length(Vec3 a) {
    return std::sqrt(Dot(a, a));
}
inline Vec3 Normalize(Vec3 a) {
    float l = Length(a);
    return l > 0 ? a * (1.0f / l) : Vec3{0, 1, 0};
}

struct Vertex {
    Vec3 p, n;
    float u = 0, v = 0;
};

// Which flat ends a cylinder gets: an end that sits against or inside another part is never seen.
enum class Ends { None, Start, End, Both };

struct Material {
    std::string name;
    float r = 1, g = 1, b = 1, a = 1; // face colour
    float power = 20;
    float sr = 0.2f, sg = 0.2f, sb = 0.2f; // specular
    float er = 0.3f, eg = 0.3f, eb = 0.3f; // emissive: the unlit side's fill
    std::string texture;                   // file name in xfile/Texture/, or empty
};

class Mesh {
public:
    int AddMaterial(const Material& m);
    std::uint32_t AddVertex(const Vertex& v);
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, int material);

    // A flat polygon (convex, corners in order); its normal comes from the corners, turned to face
    // `outward` when that is non-zero.
    void Polygon(const std::vector<Vec3>& corners, int material, float uvScale, Vec3 outward = {});
    // An axis-aligned box.
    void Box(Vec3 lo, Vec3 hi, int material, float uvScale);
    // A profile in the (z, y) plane extruded along x from x0 to x1 (the hull's side view); convex.
    void ExtrudeX(const std::vector<std::array<float, 2>>& zy, float x0, float x1, int material,
                  float uvScale);
    // Two horizontal rings of corners (x, z), the lower at y0 and the upper at y1, joined into a
    // faceted solid (turrets); both convex, same corner count.
    void Loft(const std::vector<std::array<float, 2>>& lower, float y0,
              const std::vector<std::array<float, 2>>& upper, float y1, int material, float uvScale);
    // A cylinder from a to b; sides smooth, ends flat (the start at a, the end at b). Texture: u around,
    // v along the axis (sides); the ends map the unit disc into `capUv` (u0, v0, u1, v1).
    void Cylinder(Vec3 a, Vec3 b, float radius, int segments, int material, Ends ends = Ends::Both,
                  std::array<float, 4> capUv = {0, 0, 1, 1}, float vRepeat = 1.0f);
    // A cone (radius r at a, a point at b), for shell noses.
    void Cone(Vec3 a, Vec3 b, float radius, int segments, int material);

    // Appends another mesh (its materials are merged by name).
    void Append(const Mesh& other);
    // Removes the triangles `hidden` names, then the vertices no triangle uses any more.
    void EraseTriangles(const std::function<bool(const Vertex&, const Vertex&, const Vertex&)>& hidden);
    void Translate(Vec3 d);
    // Orders the triangles by how many of the `eyes` they face, most first, keeping the order among
    // equals. Both sides of every face are drawn, so where the views see a model from known places, its
    // near sides drawn first let the depth test turn away the far ones before they are shaded.
    void FacingFirst(const std::vector<Vec3>& eyes);

    const std::vector<Vertex>& Vertices() const { return vertices_; }
    const std::vector<std::array<std::uint32_t, 3>>& Triangles() const { return triangles_; }
    const std::vector<int>& TriangleMaterials() const { return triangleMaterials_; }
    const std::vector<Material>& Materials() const { return materials_; }

private:
    std::vector<Vertex> vertices_;
    std::vector<std::array<std::uint32_t, 3>> triangles_;
    std::vector<int> triangleMaterials_;
    std::vector<Material> materials_;
};

// Planar texture coordinates of a point on a face with normal n.
void PlanarUv(Vec3 p, Vec3 n, float scale, float& u, float& v);

// The mean of an outline's (z, y) corners: a point inside any convex outline, from which its sides face out.
std::array<float, 2> OutlineCentre(const std::vector<std::array<float, 2>>& zy);

} // namespace datagen
