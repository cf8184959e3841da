// Private to the layer: what lets the GL backend leave out meshes, and parts of big meshes, the camera
// cannot see.
//
// Each index range a mesh draws (a subset) gets a bounding sphere in the mesh's own space, made when the
// range is first drawn after an upload. A draw whose sphere lies wholly outside the view volume would
// put no pixel on screen, so the backend does not hand it to GL: a software rasteriser would still shade
// its vertices and clip its triangles. The test is made in the mesh's own space against the planes of
// world × view × projection, so it holds for any scaling of the world matrix.
//
// A range of many triangles (the ground) is also cut into chunks: runs of triangles that follow each
// other in the range and whose centres fall in one cell of a grid laid over the range's x–z extent. Each
// chunk has its own box; the chunks whose box may show are drawn, near neighbours in one draw. The runs keep
// the range's order, so the triangles drawn reach GL in the order the whole range would give them, and
// any depth or blending outcome is the same.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/d3dx_math.h"

struct MeshGeometry;

struct CullSphere {
    float center[3] = {};
    float radius = 0;
};

struct CullBox {
    float lo[3] = {}, hi[3] = {};
};

struct CullChunk {
    std::uint32_t firstIndex = 0, indexCount = 0;
    CullBox box;
};

// What the backend keeps for one index range it has been asked to draw.
struct CullRange {
    std::uint32_t firstIndex = 0, indexCount = 0; // the range as the mesh draws it
    CullSphere sphere;
    std::vector<CullChunk> chunks; // in index order, covering the range; empty when drawn whole
};

// Ranges of fewer triangles are drawn whole: below this their chunks save too few vertices to pay for
// their boxes.
inline constexpr std::uint32_t kChunkedTriangles = 200;

// The sphere (the centre of the box around the vertices the range's triangles use, the farthest vertex
// from it) and, for a range of kChunkedTriangles or more, its chunks.
CullRange RangeOf(const MeshGeometry& geometry, std::uint32_t firstIndex, std::uint32_t indexCount);

// The view volume of clip = v × worldViewProjection in the mesh's own space: six planes (a, b, c, d), a
// point being inside when a x + b y + c z + d ≥ 0 for all of them (Direct3D's depth range 0 … w).
struct CullVolume {
    float planes[6][4];
};
CullVolume VolumeOf(const D3DXMATRIX& worldViewProjection);
// False only when the sphere lies wholly outside one of the planes.
bool SphereMayShow(const CullVolume& volume, const CullSphere& sphere);
// False only when the box lies wholly outside one of the planes.
bool BoxMayShow(const CullVolume& volume, const CullBox& box);

// One GL draw: a run of indices.
struct IndexSpan {
    std::uint32_t firstIndex = 0, indexCount = 0;
};
// The runs of the range to draw, chunks close together in the range joined with what lies between them
// (the whole range when it has no chunks and its sphere may show). Returns the number of indices in
// them.
std::uint32_t SpansToDraw(const CullVolume& volume, const CullRange& range, std::vector<IndexSpan>& spans);
