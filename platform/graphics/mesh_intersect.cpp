// D3DXIntersect through the mesh's hierarchy, and the same search over every triangle, which the tests
// and the benchmark hold the hierarchy to.
#include <cmath>

#include "platform/graphics/mesh.h"
#include "platform/graphics/internal/mesh_bvh.h"
#include "platform/graphics/internal/mesh_down_grid.h"

namespace {

// A zero or non-finite direction has no nearest point: a miss, without looking at the mesh.
bool UsableRay(const D3DXVECTOR3& pos, const D3DXVECTOR3& dir) {
    bool finite = std::isfinite(pos.x) && std::isfinite(pos.y) && std::isfinite(pos.z) &&
                  std::isfinite(dir.x) && std::isfinite(dir.y) && std::isfinite(dir.z);
    return finite && (dir.x != 0.0f || dir.y != 0.0f || dir.z != 0.0f);
}

void Report(const RayHit& hit, BOOL* found, DWORD* faceIndex, float* u, float* v, float* distance) {
    bool isHit = hit.Found();
    *found = isHit ? TRUE : FALSE;
    if (faceIndex) *faceIndex = isHit ? hit.face : 0;
    if (u) *u = isHit ? hit.u : 0.0f;
    if (v) *v = isHit ? hit.v : 0.0f;
    if (distance) *distance = isHit ? hit.t : 0.0f;
}

D3DXVECTOR3 Position(const MeshVertex& v) {
    return {v.px, v.py, v.pz};
}

} // namespace

HRESULT D3DXIntersect(ID3DXMesh* mesh, const D3DXVECTOR3* rayPos, const D3DXVECTOR3* rayDir, BOOL* hit,
                      DWORD* faceIndex, float* u, float* v, float* distance, ID3DXBuffer** allHits,
                      DWORD* hitCount) {
    if (allHits) *allHits = nullptr;
    if (hitCount) *hitCount = 0;
    if (!mesh || !rayPos || !rayDir || !hit) return D3DERR_INVALIDCALL;
    RayHit nearest;
    if (UsableRay(*rayPos, *rayDir)) {
        // Tanks settle on the ground by casting straight down: the grid answers those as the hierarchy
        // would, in a fraction of the time.
        if (MeshDownGrid::Answers(*rayDir) && mesh->DownGrid().Usable())
            nearest = mesh->DownGrid().Intersect(*rayPos, *rayDir);
        else
            nearest = mesh->Bvh().Intersect(*rayPos, *rayDir);
    }
    Report(nearest, hit, faceIndex, u, v, distance);
    if (hitCount) *hitCount = nearest.Found() ? 1 : 0;
    return D3D_OK;
}

HRESULT D3DXIntersectBruteForce(ID3DXMesh* mesh, const D3DXVECTOR3* rayPos, const D3DXVECTOR3* rayDir,
                                BOOL* hit, DWORD* faceIndex, float* u, float* v, float* distance) {
    if (!mesh || !rayPos || !rayDir || !hit) return D3DERR_INVALIDCALL;
    RayHit nearest;
    if (UsableRay(*rayPos, *rayDir)) {
        BvhRay ray(*rayPos, *rayDir);
        const MeshGeometry& g = mesh->Geometry();
        for (std::uint32_t f = 0; f < g.indices.size() / 3; ++f) {
            D3DXVECTOR3 v0 = Position(g.vertices[g.indices[f * 3]]);
            D3DXVECTOR3 e1 = Position(g.vertices[g.indices[f * 3 + 1]]) - v0;
            D3DXVECTOR3 e2 = Position(g.vertices[g.indices[f * 3 + 2]]) - v0;
            float t, tu, tv;
            if (RayTriangle(ray, v0, e1, e2, t, tu, tv) && nearest.Keeps(t, f)) nearest = {t, tu, tv, f};
        }
    }
    Report(nearest, hit, faceIndex, u, v, distance);
    return D3D_OK;
}
