// ID3DXMesh: faces with their materials, drawn as runs of one material through the device, sorted into
// one run per material by Optimize. A mesh holds a reference to its device, so the device (and the GL
// buffers it keeps for the mesh) outlives every mesh that still draws with it, whatever order the game
// releases them in.
#include "platform/graphics/mesh.h"

#include <algorithm>
#include <atomic>
#include <numeric>

#include "platform/graphics/internal/mesh_bvh.h"
#include "platform/graphics/internal/mesh_down_grid.h"

namespace {

// Every geometry gets a version of its own, so a device never mistakes one mesh's buffers for another's.
std::uint64_t NextGeometryVersion() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

std::vector<D3DXATTRIBUTERANGE> AttributeRuns(const MeshGeometry& geometry,
                                              const std::vector<DWORD>& attributes) {
    std::vector<D3DXATTRIBUTERANGE> runs;
    for (DWORD f = 0; f < attributes.size(); ++f) {
        if (runs.empty() || runs.back().AttribId != attributes[f])
            runs.push_back({attributes[f], f, 0, 0, 0});
        ++runs.back().FaceCount;
    }
    for (auto& run : runs) {
        auto first = geometry.indices.begin() + run.FaceStart * 3;
        auto [lo, hi] = std::minmax_element(first, first + run.FaceCount * 3);
        run.VertexStart = *lo;
        run.VertexCount = *hi - *lo + 1;
    }
    return runs;
}

} // namespace

ID3DXMesh::ID3DXMesh(IDirect3DDevice9* device, MeshGeometry geometry, std::vector<DWORD> attributes)
    : device_(device), geometry_(std::move(geometry)), attributes_(std::move(attributes)) {
    if (device_) device_->AddRef();
    attributes_.resize(geometry_.indices.size() / 3, 0);
    geometry_.version = NextGeometryVersion();
    geometry_.deviceData = nullptr;
    geometry_.owner = nullptr;
    ranges_ = AttributeRuns(geometry_, attributes_);
}

ID3DXMesh::~ID3DXMesh() {
    if (geometry_.owner) geometry_.owner->ForgetGeometry(geometry_);
    if (device_) device_->Release();
}

HRESULT ID3DXMesh::DrawSubset(DWORD attribId) {
    if (!device_) return D3DERR_INVALIDCALL;
    for (const auto& run : ranges_)
        if (run.AttribId == attribId) device_->DrawGeometry(geometry_, run.FaceStart * 3, run.FaceCount * 3);
    return D3D_OK;
}

HRESULT ID3DXMesh::Optimize(DWORD flags, const DWORD* adjacencyIn, DWORD* adjacencyOut, DWORD* faceRemap,
                            ID3DXBuffer** vertexRemap, ID3DXMesh** optimized) {
    if (!optimized) return D3DERR_INVALIDCALL;
    const DWORD faceCount = GetNumFaces();
    std::vector<DWORD> newToOldFace(faceCount);
    std::iota(newToOldFace.begin(), newToOldFace.end(), 0);
    if (flags & D3DXMESHOPT_ATTRSORT)
        std::stable_sort(newToOldFace.begin(), newToOldFace.end(),
                         [&](DWORD a, DWORD b) { return attributes_[a] < attributes_[b]; });

    // Vertices in order of first use when compacting (which also suits the vertex cache), else as they were.
    const DWORD vertexCount = GetNumVertices();
    std::vector<DWORD> oldToNewVertex(vertexCount, 0xFFFFFFFFu), newToOldVertex;
    if (!(flags & D3DXMESHOPT_COMPACT)) {
        newToOldVertex.resize(vertexCount);
        std::iota(newToOldVertex.begin(), newToOldVertex.end(), 0);
        oldToNewVertex = newToOldVertex;
    }
    MeshGeometry geometry;
    std::vector<DWORD> attributes(faceCount);
    geometry.indices.reserve(geometry_.indices.size());
    for (DWORD f = 0; f < faceCount; ++f) {
        DWORD old = newToOldFace[f];
        attributes[f] = attributes_[old];
        for (int c = 0; c < 3; ++c) {
            std::uint32_t v = geometry_.indices[old * 3 + c];
            if (oldToNewVertex[v] == 0xFFFFFFFFu) {
                oldToNewVertex[v] = static_cast<DWORD>(newToOldVertex.size());
                newToOldVertex.push_back(v);
            }
            geometry.indices.push_back(oldToNewVertex[v]);
        }
    }
    geometry.vertices.reserve(newToOldVertex.size());
    for (DWORD v : newToOldVertex) geometry.vertices.push_back(geometry_.vertices[v]);

    if (adjacencyOut) {
        std::vector<DWORD> oldToNewFace(faceCount);
        for (DWORD f = 0; f < faceCount; ++f) oldToNewFace[newToOldFace[f]] = f;
        for (DWORD f = 0; f < faceCount; ++f)
            for (int e = 0; e < 3; ++e) {
                DWORD n = adjacencyIn ? adjacencyIn[newToOldFace[f] * 3 + e] : 0xFFFFFFFFu;
                adjacencyOut[f * 3 + e] = n < faceCount ? oldToNewFace[n] : 0xFFFFFFFFu;
            }
    }
    if (faceRemap) std::copy(newToOldFace.begin(), newToOldFace.end(), faceRemap);
    if (vertexRemap) {
        *vertexRemap = new ID3DXBuffer(newToOldVertex.size() * sizeof(DWORD));
        std::copy(newToOldVertex.begin(), newToOldVertex.end(),
                  static_cast<DWORD*>((*vertexRemap)->GetBufferPointer()));
    }
    *optimized = new ID3DXMesh(device_, std::move(geometry), std::move(attributes));
    // The optimised mesh is the one the game keeps: its hierarchy is built now, beside the rest of the
    // scene's loading, rather than on the first ray in the middle of a frame. The geometry it reads
    // never changes after construction.
    const MeshGeometry* built = &(*optimized)->geometry_;
    (*optimized)->bvhBuild_ =
        std::async(std::launch::async, [built] { return std::make_unique<MeshBvh>(*built); });
    return D3D_OK;
}

DWORD ID3DXMesh::GetNumFaces() const {
    return static_cast<DWORD>(geometry_.indices.size() / 3);
}

DWORD ID3DXMesh::GetNumVertices() const {
    return static_cast<DWORD>(geometry_.vertices.size());
}

HRESULT ID3DXMesh::GetAttributeTable(D3DXATTRIBUTERANGE* table, DWORD* size) const {
    if (!size && !table) return D3DERR_INVALIDCALL;
    if (table) std::copy(ranges_.begin(), ranges_.end(), table);
    if (size) *size = static_cast<DWORD>(ranges_.size());
    return D3D_OK;
}

const MeshBvh& ID3DXMesh::Bvh() const {
    if (!bvh_) bvh_ = bvhBuild_.valid() ? bvhBuild_.get() : std::make_unique<MeshBvh>(geometry_);
    return *bvh_;
}

const MeshDownGrid& ID3DXMesh::DownGrid() const {
    if (!downGrid_) downGrid_ = std::make_unique<MeshDownGrid>(geometry_);
    return *downGrid_;
}
