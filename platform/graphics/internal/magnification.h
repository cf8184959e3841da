// Private to the layer: whether a draw magnifies its texture at every pixel the rasteriser may sample it.
//
// Where a texture is magnified, GL samples its first level with the magnification filter whatever the
// minification filter asks, so the mip chain changes nothing there; a software rasteriser still works out
// a level of detail for every pixel before it finds that out, which costs the sky, seen from inside,
// about a third of its time. A draw shown to magnify everywhere is sampled without its chain: the same
// texels for less work.
//
// The test bounds, for each triangle, how far a step of one pixel moves the texture coordinates, in
// texels, anywhere the rasteriser may evaluate them: over the triangle's part in front of the near plane
// and a margin beside it, where the pixels that complete its 2 × 2 quads are read. Perspective makes the
// step grow toward the far end of a triangle, and the bound takes that in.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/d3dx_math.h"

struct MeshGeometry;
struct IndexSpan;

// A corner as the rasteriser gets it: clip-space position (Direct3D's depth range, 0 … w) and texture
// coordinates in texels.
struct TexelCorner {
    float x, y, z, w;
    float s, t;
};

// Steps of at most this many texels count as magnified. GL magnifies up to one; the margin, a third of a
// mip level, leaves room for a rasteriser that takes the level's logarithm approximately. (Its
// differences between neighbouring pixels lie within the bound already: the margin beside the triangle
// holds them.)
inline constexpr float kMagnifiedStep = 0.8f;

// Draws of more triangles are not tested: the test stops at the first triangle that fails, which a big
// mesh seen across the view soon reaches, but one seen whole would be tested triangle by triangle.
inline constexpr std::uint32_t kMagnificationTestTriangles = 4096;

// An upper bound on the texels one pixel's step crosses on the triangle, in a viewport of `width` ×
// `height` pixels; 0 for a triangle that puts no pixel on screen (wholly beside the view or behind the
// near plane), +infinity where no bound can be given (a triangle seen edge-on).
float TexelStepBound(const TexelCorner (&corners)[3], float width, float height);

// Whether every triangle of the spans steps at most kMagnifiedStep texels per pixel, with the texture
// `textureWidth` × `textureHeight` and clip = v × worldViewProjection.
bool MagnifiedEverywhere(const MeshGeometry& geometry, const std::vector<IndexSpan>& spans,
                         const D3DXMATRIX& worldViewProjection, float width, float height,
                         float textureWidth, float textureHeight);
