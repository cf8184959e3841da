// From the .x reader's meshes to an ID3DXMesh with its materials and adjacency buffers, and
// D3DXLoadMeshFromXA itself. Whatever goes wrong, the caller gets a valid mesh (empty on failure) and
// valid buffers, so code that never checks the result still cannot crash on a bad file.
#include "platform/graphics/internal/xfile_mesh_builder.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>

#include "platform/graphics/internal/load_ahead.h"

namespace {

// Per-position normals for a mesh that brings none: the sum of the faces' normals around each position
// (area-weighted, front side as Direct3D winds it: clockwise seen from the front).
std::vector<D3DXVECTOR3> SmoothNormals(const XFileMesh& mesh) {
    std::vector<D3DXVECTOR3> normals(mesh.positions.size());
    std::size_t first = 0;
    for (std::uint32_t count : mesh.faces.counts) {
        const std::uint32_t* idx = mesh.faces.indices.data() + first;
        for (std::uint32_t k = 1; k + 1 < count; ++k) {
            D3DXVECTOR3 e1 = mesh.positions[idx[k]] - mesh.positions[idx[0]];
            D3DXVECTOR3 e2 = mesh.positions[idx[k + 1]] - mesh.positions[idx[0]];
            D3DXVECTOR3 n;
            D3DXVec3Cross(&n, &e1, &e2);
            normals[idx[0]] += n;
            normals[idx[k]] += n;
            normals[idx[k + 1]] += n;
        }
        first += count;
    }
    for (auto& n : normals) D3DXVec3Normalize(&n, &n);
    return normals;
}

class MeshMerger {
public:
    explicit MeshMerger(XFileMeshBuild& out) : out_(out) {}

    void Add(const XFileMesh& mesh) {
        auto materialBase = static_cast<DWORD>(out_.materials.size());
        bool ownMaterials = mesh.hasMaterialList && !mesh.materials.empty();
        if (ownMaterials)
            out_.materials.insert(out_.materials.end(), mesh.materials.begin(), mesh.materials.end());
        else
            out_.materials.emplace_back();

        std::vector<D3DXVECTOR3> smooth;
        if (!mesh.hasNormals) smooth = SmoothNormals(mesh);
        corners_.clear();
        std::size_t first = 0;
        for (std::size_t f = 0; f < mesh.faces.counts.size(); ++f) {
            std::uint32_t count = mesh.faces.counts[f];
            DWORD attribute = materialBase + (ownMaterials ? mesh.faceMaterials[f] : 0);
            // Fanned from the first corner, keeping the file's winding.
            for (std::uint32_t k = 1; k + 1 < count; ++k) {
                for (std::uint32_t c : {0u, k, k + 1}) {
                    std::size_t at = first + c;
                    std::uint32_t p = mesh.faces.indices[at];
                    std::uint32_t n = mesh.hasNormals ? mesh.normalFaces.indices[at] : p;
                    out_.geometry.indices.push_back(
                        Vertex(mesh, p, n, mesh.hasNormals ? mesh.normals[n] : smooth[p]));
                    facePositions_.push_back(positionBase_ + p);
                }
                out_.attributes.push_back(attribute);
            }
            first += count;
        }
        positionBase_ += static_cast<std::uint32_t>(mesh.positions.size());
    }

    // Faces across each edge, found by the file's position indices (so that split normals or texture
    // seams do not cut a surface apart).
    void Adjacency() {
        struct Edge {
            std::uint64_t key;
            std::uint32_t slot; // face × 3 + edge
        };
        std::vector<Edge> edges;
        const std::size_t faces = facePositions_.size() / 3;
        edges.reserve(faces * 3);
        for (std::uint32_t f = 0; f < faces; ++f)
            for (std::uint32_t e = 0; e < 3; ++e) {
                std::uint64_t a = facePositions_[f * 3 + e], b = facePositions_[f * 3 + (e + 1) % 3];
                if (a != b) edges.push_back({std::min(a, b) << 32 | std::max(a, b), f * 3 + e});
            }
        std::sort(edges.begin(), edges.end(), [](const Edge& x, const Edge& y) {
            return x.key < y.key || (x.key == y.key && x.slot < y.slot);
        });
        out_.adjacency.assign(faces * 3, 0xFFFFFFFFu);
        for (std::size_t i = 0; i < edges.size();) {
            std::size_t j = i;
            while (j < edges.size() && edges[j].key == edges[i].key) ++j;
            for (std::size_t k = i; j - i >= 2 && k < j; ++k)
                out_.adjacency[edges[k].slot] = edges[k == i ? i + 1 : i].slot / 3;
            i = j;
        }
    }

private:
    std::uint32_t Vertex(const XFileMesh& mesh, std::uint32_t p, std::uint32_t n, const D3DXVECTOR3& normal) {
        std::uint64_t key = std::uint64_t(p) << 32 | n;
        auto [it, added] =
            corners_.try_emplace(key, static_cast<std::uint32_t>(out_.geometry.vertices.size()));
        if (added) {
            const D3DXVECTOR3& pos = mesh.positions[p];
            D3DXVECTOR2 uv = p < mesh.uvs.size() ? mesh.uvs[p] : D3DXVECTOR2(0, 0);
            out_.geometry.vertices.push_back({pos.x, pos.y, pos.z, normal.x, normal.y, normal.z, uv.x, uv.y});
        }
        return it->second;
    }

    XFileMeshBuild& out_;
    std::unordered_map<std::uint64_t, std::uint32_t> corners_; // (position, normal) of this mesh → vertex
    std::vector<std::uint32_t> facePositions_;
    std::uint32_t positionBase_ = 0;
};

D3DMATERIAL9 ToD3DMaterial(const XFileMaterial& m) {
    D3DMATERIAL9 out{};
    out.Diffuse = {m.faceColor[0], m.faceColor[1], m.faceColor[2], m.faceColor[3]};
    out.Specular = {m.specular[0], m.specular[1], m.specular[2], 1.0f};
    out.Emissive = {m.emissive[0], m.emissive[1], m.emissive[2], 1.0f};
    out.Power = m.power;
    return out;
}

// The D3DXMATERIAL array, followed in the same buffer by the texture names it points to.
ID3DXBuffer* MaterialBuffer(const std::vector<XFileMaterial>& materials) {
    std::size_t size = materials.size() * sizeof(D3DXMATERIAL);
    for (const auto& m : materials)
        if (m.hasTexture) size += m.textureFilename.size() + 1;
    auto* buffer = new ID3DXBuffer(size);
    auto* base = static_cast<unsigned char*>(buffer->GetBufferPointer());
    auto* out = reinterpret_cast<D3DXMATERIAL*>(base);
    char* names = reinterpret_cast<char*>(base + materials.size() * sizeof(D3DXMATERIAL));
    for (std::size_t i = 0; i < materials.size(); ++i) {
        out[i].MatD3D = ToD3DMaterial(materials[i]);
        out[i].pTextureFilename = nullptr;
        if (!materials[i].hasTexture) continue;
        out[i].pTextureFilename = names;
        std::memcpy(names, materials[i].textureFilename.c_str(), materials[i].textureFilename.size() + 1);
        names += materials[i].textureFilename.size() + 1;
    }
    return buffer;
}

ID3DXBuffer* DwordBuffer(const std::vector<DWORD>& values) {
    auto* buffer = new ID3DXBuffer(values.size() * sizeof(DWORD));
    if (!values.empty())
        std::memcpy(buffer->GetBufferPointer(), values.data(), values.size() * sizeof(DWORD));
    return buffer;
}

void Hand(ID3DXBuffer** slot, ID3DXBuffer* buffer) {
    if (slot)
        *slot = buffer;
    else
        buffer->Release();
}

} // namespace

void BuildXFileMesh(const XFileScene& scene, XFileMeshBuild& out) {
    out = XFileMeshBuild();
    MeshMerger merger(out);
    for (const XFileMesh& mesh : scene.meshes) merger.Add(mesh);
    merger.Adjacency();
}

namespace {

// Hands the caller a mesh and buffers either way: the file's when it was read, empty ones (after one
// message on stderr) when not.
HRESULT Deliver(XFileScene& scene, bool ok, std::string error, const char* name, IDirect3DDevice9* device,
                ID3DXBuffer** adjacency, ID3DXBuffer** materials, DWORD* numMaterials, ID3DXMesh** mesh) {
    if (ok && scene.meshes.empty()) {
        ok = false;
        error = "the file holds no mesh";
    }
    XFileMeshBuild build;
    if (ok)
        BuildXFileMesh(scene, build);
    else
        std::fprintf(stderr, "D3DXLoadMeshFromXA: cannot load mesh '%s': %s\n", name, error.c_str());
    *mesh = new ID3DXMesh(device, std::move(build.geometry), std::move(build.attributes));
    Hand(adjacency, DwordBuffer(build.adjacency));
    Hand(materials, MaterialBuffer(build.materials));
    if (numMaterials) *numMaterials = static_cast<DWORD>(build.materials.size());
    return ok ? D3D_OK : E_FAIL;
}

// Every tank of a kind loads the same model files: a file is parsed once per run and every load builds
// its own mesh from the kept scene (a file written again is parsed again).
bool ReadKeptXFile(const char* path, XFileScene& scene, std::string& error) {
    struct stat info {};
    if (stat(path, &info) != 0 || !S_ISREG(info.st_mode)) return ReadXFileFromPath(path, scene, error);
    using Key = std::tuple<std::string, std::int64_t, std::int64_t>;
    static std::map<Key, XFileScene> kept;
    Key key{path, std::int64_t(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec,
            std::int64_t(info.st_size)};
    auto found = kept.find(key);
    if (found != kept.end()) {
        scene = found->second;
        return true;
    }
    MadeAhead<XFileScene> ahead;
    if (TakeModelMadeAhead(path, &ahead)) {
        scene = std::move(ahead.made);
        error = std::move(ahead.error);
        if (!ahead.ok) return false;
    } else if (!ReadXFileFromPath(path, scene, error)) {
        return false;
    }
    kept.emplace(key, scene);
    return true;
}

} // namespace

HRESULT LoadMeshFromXText(std::string_view text, const char* name, IDirect3DDevice9* device,
                          ID3DXBuffer** adjacency, ID3DXBuffer** materials, DWORD* numMaterials,
                          ID3DXMesh** mesh) {
    if (!mesh) return D3DERR_INVALIDCALL;
    XFileScene scene;
    std::string error;
    bool ok = ReadXFile(text, scene, error);
    return Deliver(scene, ok, error, name, device, adjacency, materials, numMaterials, mesh);
}

HRESULT D3DXLoadMeshFromXA(const char* path, DWORD /*options*/, IDirect3DDevice9* device,
                           ID3DXBuffer** adjacency, ID3DXBuffer** materials, void* /*effectInstances*/,
                           DWORD* numMaterials, ID3DXMesh** mesh) {
    if (!mesh) return D3DERR_INVALIDCALL;
    if (!path) path = "";
    XFileScene scene;
    std::string error;
    bool ok = ReadKeptXFile(path, scene, error);
    return Deliver(scene, ok, error, path, device, adjacency, materials, numMaterials, mesh);
}
