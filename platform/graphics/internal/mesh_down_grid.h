// The ray test of meshes for rays straight up or down (platform-internal): a grid over x and z whose
// cells list every triangle whose padded box reaches into them.
//
// A vertical ray can only hit a triangle whose box (TriangleBox, the one the triangle test itself checks
// the hit against) holds the ray's x and z, and every such triangle is listed in the cell the ray's x and
// z fall in: a box is entered into the cells from the one holding its low corner to the one holding its
// high corner, found with the same arithmetic as the ray's cell. The cell's triangles are then tested
// with the shared triangle test and the same tie rule, so the answer is the brute-force search's bit for
// bit, in a handful of triangle tests. The cell size follows the triangles' own size, so the fine middle
// of the terrain gets fine cells; large triangles are entered in every cell they cover. Immutable once
// built.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/graphics/internal/mesh_bvh.h"

class MeshDownGrid {
public:
    explicit MeshDownGrid(const MeshGeometry& geometry);

    // True for a ray this grid answers: one with no x or z component.
    static bool Answers(const D3DXVECTOR3& dir) { return dir.x == 0.0f && dir.z == 0.0f; }
    // False for a mesh with a vertex that is not finite: the hierarchy answers for it.
    bool Usable() const { return usable_; }
    // The nearest hit of a vertical ray (Answers(dir)); hit.Found() is false for a miss.
    RayHit Intersect(const D3DXVECTOR3& origin, const D3DXVECTOR3& dir) const;

private:
    struct Triangle {
        D3DXVECTOR3 v0, e1, e2;
        std::uint32_t face;
    };
    // The cell index along x (axis 0) or z (axis 1), unclamped.
    long Cell(float coordinate, int axis) const;

    bool usable_ = true;
    float lo_[2] = {}, hi_[2] = {}; // x and z bounds of all the boxes
    float scale_ = 0;               // cells per unit
    long cells_[2] = {};
    std::vector<std::uint32_t> first_; // per cell, into entries_; one more than the cells
    std::vector<std::uint32_t> entries_;
    std::vector<Triangle> triangles_;
};
