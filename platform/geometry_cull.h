// Private to the layer: what lets the GL backend leave out meshes the camera cannot see.
//
// Each index range a mesh draws (a subset) gets a bounding sphere in the mesh's own space, made when the
// range is first drawn after an upload. A draw whose sphere lies wholly outside the view volume would
// put no pixel on screen, so the backend does not hand it to GL: a software rasteriser would still shade
// its vertices and clip its triangles. The test is made in the mesh's own space against the planes of
// world × view × projection, so it holds for any scaling of the world matrix.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/d3dx_math.h"

struct MeshGeometry;

struct CullSphere {
    std::uint32_t firstIndex = 0, indexCount = 0; // the range as the mesh draws it
    float center[3] = {};
    float radius = 0;
};

// The sphere around the vertices the range's triangles use (the centre of their box, the farthest
// vertex from it).
CullSphere SphereOf(const MeshGeometry& geometry, std::uint32_t firstIndex, std::uint32_t indexCount);

// The view volume of clip = v × worldViewProjection in the mesh's own space: six planes (a, b, c, d), a
// point being inside when a x + b y + c z + d ≥ 0 for all of them (Direct3D's depth range 0 … w).
struct CullVolume {
    float planes[6][4];
};
CullVolume VolumeOf(const D3DXMATRIX& worldViewProjection);
// False only when the sphere lies wholly outside one of the planes.
bool SphereMayShow(const CullVolume& volume, const CullSphere& sphere);
