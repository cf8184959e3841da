// Private to the layer: where, in a rectangle of texture coordinates, a texture of one level can read an
// alpha other than 0.
//
// Linear filtering blends the 2 × 2 texels around a sample, and a texel's weight is nonzero only while the
// sample lies less than one texel from its centre along both axes: a texel of nonzero alpha reaches into
// the open square two texels wide around its centre and nowhere else. Point sampling reads the texel the
// sample falls in, which lies inside that square. Beyond the picture's edges wrap addressing repeats its
// texels and clamping repeats the edge rows and columns outward. The convex hull of those squares, cut to
// the rectangle, therefore holds every sample that can read a nonzero alpha. It is kept as polygons that
// bound it along 4, 8 and 16 evenly spread directions (a box, then ever closer outlines of more sides),
// each grown by a sixteenth of a texel so that the rasteriser's rounding of texture coordinates stays
// inside.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

struct UvPoint {
    float u = 0, v = 0;
};

// u0 < u1, v0 < v1.
struct UvRect {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    bool operator==(const UvRect&) const = default;
};

enum class TexelAddress : std::uint8_t { Wrap, Clamp };

struct AlphaOutline {
    std::vector<UvPoint> corners; // convex, in the order of the rectangle's (u0, v0), (u1, v0), (u1, v1)
    float share = 1;              // its area over the rectangle's
    // The length of the inner edges of its fan from the first corner, the rectangle taken as a unit
    // square: what drawing it as triangles adds in edges the rasteriser meets twice.
    float fanEdges = 0;
};

struct AlphaOutlines {
    bool empty = false;           // no sample in the rectangle reads a nonzero alpha
    AlphaOutline byDirections[3]; // bounded along 4, 8 and 16 directions; unset when empty
};

// The outlines for level 0 of a `width` × `height` ARGB picture (top row first). None when the rectangle
// spans so many repeats of the picture that looking would cost more than it could save.
std::optional<AlphaOutlines> AlphaOutlinesOf(const std::uint32_t* argb, unsigned width, unsigned height,
                                             UvRect rect, TexelAddress addressU, TexelAddress addressV);
