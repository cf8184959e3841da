// Regions that a model's own parts close off from every view: the inside of a solid hull, the space
// behind the side skirts. A triangle wholly inside one puts no pixel on screen, yet a software
// rasteriser still pays for it, so the models leave such triangles out.
#pragma once

#include <array>
#include <vector>

#include "mesh_builder.h"

namespace datagen {

// A convex region: the points p with Dot(n, p) <= d for each of its planes (n, d).
class EnclosedVolume {
public:
    static EnclosedVolume Box(Vec3 lo, Vec3 hi);
    // The solid Mesh::ExtrudeX makes of a convex (z, y) profile between x0 and x1.
    static EnclosedVolume Extrusion(const std::vector<std::array<float, 2>>& zy, float x0, float x1);

    // Inside by more than a hair: a face on the region's own boundary (a part's surface) is not enclosed.
    bool Holds(Vec3 p) const;

private:
    struct Plane {
        Vec3 n;
        float d;
    };
    std::vector<Plane> planes_;
};

// Removes the triangles whose three corners lie inside one of the volumes (then the whole triangle does).
void EraseEnclosed(Mesh& m, const std::vector<EnclosedVolume>& volumes);

} // namespace datagen
