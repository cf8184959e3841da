// libFuzzer target for the .x reader and everything a loaded mesh goes through: building, Optimize and
// the ray test. Besides memory errors it traps when the hierarchy and brute force disagree, or when a
// failed load hands back anything but an empty mesh.
#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/graphics/mesh.h"
#include "platform/graphics/internal/xfile_mesh_builder.h"

namespace {

void CheckRay(ID3DXMesh* mesh, const D3DXVECTOR3& origin, const D3DXVECTOR3& dir) {
    BOOL h1, h2;
    DWORD f1 = 0, f2 = 0;
    float u1 = 0, v1 = 0, d1 = 0, u2 = 0, v2 = 0, d2 = 0;
    D3DXIntersect(mesh, &origin, &dir, &h1, &f1, &u1, &v1, &d1, nullptr, nullptr);
    D3DXIntersectBruteForce(mesh, &origin, &dir, &h2, &f2, &u2, &v2, &d2);
    if (h1 != h2 || f1 != f2 || std::memcmp(&d1, &d2, sizeof d1) != 0 ||
        std::memcmp(&u1, &u2, sizeof u1) != 0)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    ID3DXMesh* mesh = nullptr;
    ID3DXBuffer* adjacency = nullptr;
    ID3DXBuffer* materials = nullptr;
    DWORD count = 0;
    HRESULT hr = LoadMeshFromXText(text, "fuzz input", nullptr, &adjacency, &materials, &count, &mesh);
    if (FAILED(hr) && (mesh->GetNumFaces() != 0 || count != 0 || materials->GetBufferSize() != 0))
        __builtin_trap();
    if (adjacency->GetBufferSize() != mesh->GetNumFaces() * 3 * sizeof(DWORD)) __builtin_trap();
    auto* list = static_cast<const D3DXMATERIAL*>(materials->GetBufferPointer());
    for (DWORD i = 0; i < count; ++i)
        if (list[i].pTextureFilename) (void)std::strlen(list[i].pTextureFilename);

    ID3DXMesh* sorted = nullptr;
    mesh->Optimize(D3DXMESHOPT_ATTRSORT | D3DXMESHOPT_COMPACT,
                   static_cast<DWORD*>(adjacency->GetBufferPointer()), nullptr, nullptr, nullptr, &sorted);
    // Rays from a few corners of the mesh toward others and straight down on them: the places where
    // edges, ties and degenerate faces are.
    const auto& vertices = sorted->Geometry().vertices;
    for (std::size_t i = 0; i < vertices.size() && i < 16; ++i) {
        const MeshVertex& a = vertices[i];
        const MeshVertex& b = vertices[(i * 7 + 3) % vertices.size()];
        D3DXVECTOR3 pa(a.px, a.py, a.pz), pb(b.px, b.py, b.pz);
        CheckRay(sorted, pa + D3DXVECTOR3(0, 5, 0), {0, -1, 0});
        CheckRay(sorted, pa * 2.0f - pb, pb - pa);
    }
    sorted->Release();
    mesh->Release();
    adjacency->Release();
    materials->Release();
    return 0;
}
