// The meshes of a .x file merged into one drawable mesh (platform-internal): triangles fanned from the
// file's polygons, one vertex per distinct (position, normal, texture coordinate) corner, the materials of
// every mesh one after another with each face's attribute pointing into them, and the edge adjacency.
#pragma once

#include <vector>

#include "platform/graphics/mesh.h"
#include "platform/files/xfile_reader.h"

struct XFileMeshBuild {
    MeshGeometry geometry;
    std::vector<DWORD> attributes; // material of each triangle
    std::vector<DWORD> adjacency;  // three per triangle: the face across each edge, 0xFFFFFFFF for none
    std::vector<XFileMaterial> materials;
};

// A mesh without a material list draws with one white material of its own.
void BuildXFileMesh(const XFileScene& scene, XFileMeshBuild& out);

// The loader's whole work on text in memory (D3DXLoadMeshFromXA reads the file and calls this); `name`
// is what the one stderr message of a failure names.
HRESULT LoadMeshFromXText(std::string_view text, const char* name, IDirect3DDevice9* device,
                          ID3DXBuffer** adjacency, ID3DXBuffer** materials, DWORD* numMaterials,
                          ID3DXMesh** mesh);
