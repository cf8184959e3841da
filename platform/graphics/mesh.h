// Meshes from DirectX .x text files, drawn by subset and hit by rays.
//
// D3DXLoadMeshFromXA reads the templates Frame, FrameTransformMatrix, Mesh, MeshNormals,
// MeshTextureCoords, MeshMaterialList, Material and TextureFilename (others are skipped); frame
// transforms are applied to the vertices, so the mesh is in the file's model space. Polygons of more than
// three corners are fanned into triangles. A missing or unreadable file is reported once on stderr,
// naming its path, and gives an empty mesh (no faces, no materials) that draws nothing and never hits.
//
// Optimize sorts the faces by material, so that DrawSubset(i) is one GL draw of the faces of material i.
// D3DXIntersect finds the nearest hit in front of the ray's origin over all triangles, either winding, in
// lengths of the direction vector; a bounding volume hierarchy built at load (by Optimize, or on the first
// ray of a mesh never optimised) makes it fast, with results equal to testing every triangle.
//
// A mesh holds a reference to its device until it is released. Not thread safe: the main thread only.
#pragma once

#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/device.h"
#include "platform/base/live_resources.h"
#include "platform/graphics/texture.h"

constexpr DWORD D3DXMESH_32BIT = 0x001;
constexpr DWORD D3DXMESH_MANAGED = 0x220;
constexpr DWORD D3DXMESH_SYSTEMMEM = 0x110;
constexpr DWORD D3DXMESHOPT_COMPACT = 0x01000000;
constexpr DWORD D3DXMESHOPT_ATTRSORT = 0x02000000;
constexpr DWORD D3DXMESHOPT_VERTEXCACHE = 0x04000000;

// Vertex as meshes hold it: position, normal, texture coordinate.
struct MeshVertex {
    float px, py, pz;
    float nx, ny, nz;
    float u, v;
};

// The triangles of a mesh as the device draws them. `deviceData` belongs to the device that drew the
// geometry last (its GL buffers); `version` changes whenever vertices or indices change, so the device
// knows to upload again.
struct MeshGeometry {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices; // three per face
    std::uint64_t version = 0;
    void* deviceData = nullptr;
    IDirect3DDevice9* owner = nullptr;
};

class ID3DXBuffer : public IUnknownLike {
public:
    explicit ID3DXBuffer(std::size_t size) : data_(size) {}
    void* GetBufferPointer() { return data_.data(); }
    DWORD GetBufferSize() const { return static_cast<DWORD>(data_.size()); }

private:
    std::vector<unsigned char> data_;
};
using LPD3DXBUFFER = ID3DXBuffer*;

// One element of the materials buffer: the file's material and its texture file name (null when the
// material names none). The names point into the same buffer.
struct D3DXMATERIAL {
    D3DMATERIAL9 MatD3D;
    char* pTextureFilename;
};

struct D3DXATTRIBUTERANGE {
    DWORD AttribId;
    DWORD FaceStart;
    DWORD FaceCount;
    DWORD VertexStart;
    DWORD VertexCount;
};

class MeshBvh;
class MeshDownGrid;

class ID3DXMesh : public IUnknownLike {
public:
    ID3DXMesh(IDirect3DDevice9* device, MeshGeometry geometry, std::vector<DWORD> attributes);
    ~ID3DXMesh() override;

    // Draws the faces of material `attribId` (after Optimize: one contiguous range).
    HRESULT DrawSubset(DWORD attribId);
    // Sorts faces by attribute (and drops unused vertices with COMPACT) into a new mesh.
    HRESULT Optimize(DWORD flags, const DWORD* adjacencyIn, DWORD* adjacencyOut, DWORD* faceRemap,
                     ID3DXBuffer** vertexRemap, ID3DXMesh** optimized);
    DWORD GetNumFaces() const;
    DWORD GetNumVertices() const;
    HRESULT GetAttributeTable(D3DXATTRIBUTERANGE* table, DWORD* size) const;

    const MeshGeometry& Geometry() const { return geometry_; }
    const std::vector<DWORD>& Attributes() const { return attributes_; }
    // Built on a thread of its own from Optimize on, or on the first ray of a mesh never optimised.
    const MeshBvh& Bvh() const;
    // The grid that answers rays straight up or down (built on the first such ray).
    const MeshDownGrid& DownGrid() const;

private:
    IDirect3DDevice9* device_;
    MeshGeometry geometry_;
    std::vector<DWORD> attributes_; // material of each face
    std::vector<D3DXATTRIBUTERANGE> ranges_;
    mutable std::unique_ptr<MeshBvh> bvh_;
    // After geometry_, so that a build still running is waited for before the geometry it reads goes.
    mutable std::future<std::unique_ptr<MeshBvh>> bvhBuild_;
    mutable std::unique_ptr<MeshDownGrid> downGrid_;
    LiveToken<LiveKind::MESH> live_;
};
using LPD3DXMESH = ID3DXMesh*;

// effectInstances must be null. adjacency, materials and numMaterials may be null.
HRESULT D3DXLoadMeshFromXA(const char* path, DWORD options, IDirect3DDevice9* device, ID3DXBuffer** adjacency,
                           ID3DXBuffer** materials, void* effectInstances, DWORD* numMaterials,
                           ID3DXMesh** mesh);

// Start-up help: reads the model file at `path` and decodes the pictures its materials name (in
// `textureFolder`) on threads of the layer's own, so that a D3DXLoadMeshFromXA of that path and the texture
// loads of those pictures soon after find them made. Loads work the same without it.
void LoadModelAhead(const std::string& path, const std::string& textureFolder);
// The same for every model (.x) and picture (.png, .bmp) directly in `folder`, in the order of their names.
void LoadFolderAhead(const std::string& folder, const std::string& textureFolder);

// hit := TRUE and *distance := the nearest t ≥ 0 with origin + t × direction on a triangle; FALSE when
// none. faceIndex, u, v, allHits and hitCount may be null; allHits is not supported (set to null).
HRESULT D3DXIntersect(ID3DXMesh* mesh, const D3DXVECTOR3* rayPos, const D3DXVECTOR3* rayDir, BOOL* hit,
                      DWORD* faceIndex, float* u, float* v, float* distance, ID3DXBuffer** allHits,
                      DWORD* hitCount);

// The same answer by testing every triangle: the reference the BVH is checked and measured against.
HRESULT D3DXIntersectBruteForce(ID3DXMesh* mesh, const D3DXVECTOR3* rayPos, const D3DXVECTOR3* rayDir,
                                BOOL* hit, DWORD* faceIndex, float* u, float* v, float* distance);
