// The .x loader on small files written here, Optimize and DrawSubset on the null device, and the ray test:
// the hierarchy must give exactly what testing every triangle gives.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <random>
#include <string>

#include "platform/graphics/device.h"
#include "platform/graphics/mesh.h"
#include "platform/graphics/internal/mesh_bvh.h"
#include "platform/graphics/internal/mesh_down_grid.h"
#include "tests/xfile_fixture.h"

namespace {

std::string WriteFixture(const std::string& text) {
    std::string path = testing::TempDir() + "velkaro_mesh_" + std::to_string(getpid()) + "_" +
                       testing::UnitTest::GetInstance()->current_test_info()->name() + ".x";
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// What the loader handed back, released when the test ends.
struct Loaded {
    IDirect3DDevice9* device = CreateNullDevice();
    ID3DXMesh* mesh = nullptr;
    ID3DXBuffer* adjacency = nullptr;
    ID3DXBuffer* materials = nullptr;
    DWORD materialCount = 0xDEAD;
    HRESULT result = S_OK;
    std::string stderrText;

    explicit Loaded(const std::string& path) {
        testing::internal::CaptureStderr();
        result = D3DXLoadMeshFromXA(path.c_str(), D3DXMESH_MANAGED, device, &adjacency, &materials, nullptr,
                                    &materialCount, &mesh);
        stderrText = testing::internal::GetCapturedStderr();
    }
    ~Loaded() {
        if (mesh) mesh->Release();
        if (adjacency) adjacency->Release();
        if (materials) materials->Release();
        device->Release();
    }
    const MeshVertex& Corner(DWORD face, int corner) const {
        const MeshGeometry& g = mesh->Geometry();
        return g.vertices[g.indices[face * 3 + corner]];
    }
    const D3DXMATERIAL& Material(DWORD i) const {
        return static_cast<const D3DXMATERIAL*>(materials->GetBufferPointer())[i];
    }
    DWORD Adjacent(DWORD face, int edge) const {
        return static_cast<const DWORD*>(adjacency->GetBufferPointer())[face * 3 + edge];
    }
};

void ExpectPosition(const MeshVertex& v, float x, float y, float z) {
    EXPECT_NEAR(v.px, x, 1e-5f);
    EXPECT_NEAR(v.py, y, 1e-5f);
    EXPECT_NEAR(v.pz, z, 1e-5f);
}

const char* const kQuad = R"(xof 0303txt 0032
Mesh Quad {
  4;
  0.0; 0.0; 0.0;,
  0.0; 1.0; 0.0;,
  1.0; 1.0; 0.0;,
  1.0; 0.0; 0.0;;
  1;
  4; 0, 1, 2, 3;;
}
)";

TEST(XFileLoad, QuadIsFannedIntoTwoTrianglesWithOneWhiteMaterial) {
    Loaded x(WriteFixture(kQuad));
    ASSERT_EQ(x.result, D3D_OK);
    EXPECT_EQ(x.stderrText, "");
    ASSERT_EQ(x.mesh->GetNumFaces(), 2u);
    EXPECT_EQ(x.mesh->GetNumVertices(), 4u);
    ExpectPosition(x.Corner(0, 0), 0, 0, 0);
    ExpectPosition(x.Corner(0, 1), 0, 1, 0);
    ExpectPosition(x.Corner(0, 2), 1, 1, 0);
    ExpectPosition(x.Corner(1, 0), 0, 0, 0);
    ExpectPosition(x.Corner(1, 1), 1, 1, 0);
    ExpectPosition(x.Corner(1, 2), 1, 0, 0);
    // No normals in the file: the front normal of a clockwise face seen from −z.
    EXPECT_NEAR(x.Corner(0, 0).nz, -1.0f, 1e-6f);
    ASSERT_EQ(x.materialCount, 1u);
    EXPECT_EQ(x.Material(0).MatD3D.Diffuse.r, 1.0f);
    EXPECT_EQ(x.Material(0).MatD3D.Diffuse.a, 1.0f);
    EXPECT_EQ(x.Material(0).pTextureFilename, nullptr);
    // The fan's two triangles meet along the diagonal 0–2 and nowhere else.
    EXPECT_EQ(x.Adjacent(0, 2), 1u);
    EXPECT_EQ(x.Adjacent(1, 0), 0u);
    EXPECT_EQ(x.Adjacent(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(x.Adjacent(1, 1), 0xFFFFFFFFu);
}

// A model loaded again is its own mesh with the same faces; a file written again is read again.
TEST(XFileLoad, LoadingAgainGivesAMeshOfItsOwnAndARewrittenFileIsReadAgain) {
    std::string path = WriteFixture(kQuad);
    Loaded first(path), second(path);
    ASSERT_EQ(second.result, D3D_OK);
    EXPECT_NE(first.mesh, second.mesh);
    EXPECT_EQ(second.mesh->GetNumFaces(), 2u);
    EXPECT_NE(&first.mesh->Geometry(), &second.mesh->Geometry());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << CubeXText();
    Loaded third(path);
    ASSERT_EQ(third.result, D3D_OK);
    EXPECT_EQ(third.mesh->GetNumFaces(), 12u);
}

// A model read ahead loads as a plain load of its file would, its faults included; one written again after
// it was read ahead is read again rather than taken from what was made of the old file.
TEST(XFileLoad, ModelReadAheadLoadsAsTheFileIsWhenItsLoadComes) {
    const std::string base = WriteFixture(kQuad);
    LoadModelAhead(base, testing::TempDir());
    Loaded ahead(base);
    ASSERT_EQ(ahead.result, D3D_OK);
    EXPECT_EQ(ahead.mesh->GetNumFaces(), 2u);

    const std::string rewritten = base + ".rewritten.x";
    std::ofstream(rewritten, std::ios::binary) << CubeXText();
    LoadModelAhead(rewritten, testing::TempDir());
    std::ofstream(rewritten, std::ios::binary | std::ios::trunc) << kQuad << "// written again\n";
    Loaded again(rewritten);
    ASSERT_EQ(again.result, D3D_OK);
    EXPECT_EQ(again.mesh->GetNumFaces(), 2u);

    const std::string broken = base + ".broken.x", plain = base + ".plain.x";
    for (const std::string& path : {broken, plain})
        std::ofstream(path, std::ios::binary) << "xof 0303txt 0032\nMesh {";
    LoadModelAhead(broken, testing::TempDir());
    Loaded badAhead(broken), badPlain(plain);
    EXPECT_EQ(badAhead.result, badPlain.result);
    EXPECT_EQ(badAhead.mesh->GetNumFaces(), 0u);
    std::string message = badPlain.stderrText;
    message.replace(message.find(plain), plain.size(), broken);
    EXPECT_EQ(badAhead.stderrText, message);
}

TEST(XFileLoad, NestedFrameTransformsApplyInnermostFirstAndEveryMeshIsKept) {
    Loaded x(WriteFixture(R"(xof 0303txt 0032
Frame Outer {
  FrameTransformMatrix { 1,0,0,0, 0,1,0,0, 0,0,1,0, 10,0,0,1;; }
  Frame Inner {
    FrameTransformMatrix { 2,0,0,0, 0,2,0,0, 0,0,2,0, 0,0,0,1;; }
    Mesh Tri {
      3; 1;0;0;, 0;1;0;, 0;0;1;;
      1; 3; 0,1,2;;
      MeshNormals { 1; 0;0;-1;; 1; 3; 0,0,0;; }
      MeshMaterialList { 1; 1; 0;; Material { 1;0;0;1;; 5; 0;0;0;; 0;0;0;; } }
    }
  }
}
Mesh Loose { 3; 0;0;0;, 0;1;0;, 1;0;0;; 1; 3; 0,1,2;; }
)"));
    ASSERT_EQ(x.result, D3D_OK);
    ASSERT_EQ(x.mesh->GetNumFaces(), 2u);
    // Scaled by 2 inside, then moved by 10: (1, 0, 0) → (12, 0, 0), not (22, 0, 0).
    ExpectPosition(x.Corner(0, 0), 12, 0, 0);
    ExpectPosition(x.Corner(0, 1), 10, 2, 0);
    EXPECT_NEAR(x.Corner(0, 0).nz, -1.0f, 1e-6f); // still unit length after the scaling
    ExpectPosition(x.Corner(1, 1), 0, 1, 0);      // the top-level mesh is not transformed
    ASSERT_EQ(x.materialCount, 2u);
    EXPECT_EQ(x.Material(0).MatD3D.Diffuse.g, 0.0f);
    EXPECT_EQ(x.Material(1).MatD3D.Diffuse.g, 1.0f); // the loose mesh's own white material
    EXPECT_EQ(x.mesh->Attributes(), (std::vector<DWORD>{0, 1}));
}

TEST(XFileLoad, MeshNormalsUseTheirOwnFaceListAndSplitVertices) {
    Loaded x(WriteFixture(R"(xof 0303txt 0032
Mesh {
  4; 0;0;0;, 0;0;1;, 1;0;1;, 1;0;0;;
  2; 3; 0,1,2;, 3; 0,2,3;;
  MeshNormals {
    2; 0;1;0;, 0;0;-1;;
    2; 3; 1,1,1;, 3; 0,0,0;;
  }
  MeshTextureCoords { 4; 0;0;, 0;1;, 1;1;, 1;0;; }
}
)"));
    ASSERT_EQ(x.result, D3D_OK);
    ASSERT_EQ(x.mesh->GetNumFaces(), 2u);
    // Corners 0 and 2 are shared by position but not by normal: six vertices.
    EXPECT_EQ(x.mesh->GetNumVertices(), 6u);
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(x.Corner(0, c).nz, -1.0f);
        EXPECT_EQ(x.Corner(1, c).ny, 1.0f);
    }
    EXPECT_EQ(x.Corner(1, 1).u, 1.0f);
    EXPECT_EQ(x.Corner(1, 1).v, 1.0f);
    EXPECT_EQ(x.Corner(1, 2).u, 1.0f);
    EXPECT_EQ(x.Corner(1, 2).v, 0.0f);
    // Adjacency follows positions, so the normal seam does not separate the two faces.
    EXPECT_EQ(x.Adjacent(0, 2), 1u);
}

TEST(XFileLoad, MaterialsInlineReferencedAndWithoutTexture) {
    Loaded x(WriteFixture(R"(xof 0303txt 0032
Material Shared { 0.1;0.2;0.3;0.4;; 12.5; 0.5;0.6;0.7;; 0.05;0.06;0.07;; TextureFilename { "shared.png"; } }
Mesh {
  3; 0;0;0;, 0;1;0;, 1;0;0;;
  3; 3; 0,1,2;, 3; 0,2,1;, 3; 1,0,2;;
  MeshMaterialList {
    3; 3; 2, 0, 1;;
    Material 1_Painted { 1;0;0;1;; 8; 1;1;1;; 0;0;0;; TextureFilename { "camo.png"; } }
    Material { 0;1;0;1;; 0; 0;0;0;; 0.25;0.25;0.25;; }
    { Shared }
  }
}
)"));
    ASSERT_EQ(x.result, D3D_OK);
    ASSERT_EQ(x.materialCount, 3u);
    EXPECT_STREQ(x.Material(0).pTextureFilename, "camo.png");
    EXPECT_EQ(x.Material(1).pTextureFilename, nullptr);
    EXPECT_STREQ(x.Material(2).pTextureFilename, "shared.png");
    EXPECT_EQ(x.Material(1).MatD3D.Emissive.r, 0.25f);
    const D3DMATERIAL9& shared = x.Material(2).MatD3D;
    EXPECT_EQ(shared.Diffuse.b, 0.3f);
    EXPECT_EQ(shared.Diffuse.a, 0.4f);
    EXPECT_EQ(shared.Power, 12.5f);
    EXPECT_EQ(shared.Specular.g, 0.6f);
    EXPECT_EQ(shared.Emissive.b, 0.07f);
    // The names live inside the materials buffer itself.
    auto* begin = static_cast<const char*>(x.materials->GetBufferPointer());
    for (DWORD i : {0u, 2u}) {
        EXPECT_GE(x.Material(i).pTextureFilename, begin);
        EXPECT_LT(x.Material(i).pTextureFilename, begin + x.materials->GetBufferSize());
    }
    EXPECT_EQ(x.mesh->Attributes(), (std::vector<DWORD>{2, 0, 1}));
}

TEST(XFileLoad, SkipsTemplatesHeaderCommentsAndUnknownObjects) {
    Loaded x(WriteFixture(R"(xof 0303txt 0032
// exported by hand
template Mesh {
 <3D82AB44-62DA-11cf-AB39-0020AF71E433>
 DWORD nVertices;
 array Vector vertices[nVertices];
 [...]
}
Header { 1; 0; 1; }
# a comment of the other kind
AnimTicksPerSecond { 4800; }
Frame Root {
  Unknown Thing { 1; 2; Nested { "text"; 3.5; } }
  Mesh Quad <11111111-2222-3333-4444-555555555555> {
    4;
    0.0; 0.0; 0.0;;, 0.0; 1.0; 0.0;;,   // doubled separators
    1.0; 1.0; 0.0;, 1.0; 0.0; 0.0;,;
    1;
    4; 0, 1, 2, 3,;,
    VertexDuplicationIndices { 4; 4; 0, 1, 2, 3; }
  }
}
)"));
    ASSERT_EQ(x.result, D3D_OK);
    EXPECT_EQ(x.stderrText, "");
    ASSERT_EQ(x.mesh->GetNumFaces(), 2u);
    ExpectPosition(x.Corner(1, 2), 1, 0, 0);
}

// Each of these gives E_FAIL, exactly one line on stderr naming the file, and an empty mesh that is safe to
// optimise, draw and hit.
struct BadFile {
    const char* label;
    const char* text; // null: the file does not exist
    const char* reason;
};

const BadFile kBadFiles[] = {
    {"missing", nullptr, "No such file"},
    {"truncated", "xof 0303txt 0032\nMesh {\n 4;\n 0;0;0;, 0;1;0;, 1;", "end of file"},
    {"binary", "xof 0303bin 0032\x01\x02\x03", "binary"},
    {"not_x", "PK\x03\x04 not a mesh at all", "not a DirectX"},
    {"index_out_of_range", "xof 0303txt 0032\nMesh { 3; 0;0;0;, 0;1;0;, 1;0;0;; 1; 3; 0,1,3;; }",
     "out of range"},
    {"count_beyond_data", "xof 0303txt 0032\nMesh { 4000000000; 0;0;0;; 0; }", "fewer values"},
    {"material_count_beyond_file",
     "xof 0303txt 0032\nMesh{3;0;0;0;,1;0;0;,0;1;0;;1;3;0,1,2;;MeshMaterialList{4000000000;1;0;;}}",
     "material count of 4000000000"},
    {"unknown_material",
     "xof 0303txt 0032\nMesh { 3; 0;0;0;, 0;1;0;, 1;0;0;; 1; 3; 0,1,2;; MeshMaterialList { 1; 1; 0;; { Nope "
     "} } }",
     "unknown material"},
    {"normals_mismatch",
     "xof 0303txt 0032\nMesh { 3; 0;0;0;, 0;1;0;, 1;0;0;; 1; 3; 0,1,2;; MeshNormals { 1; 0;1;0;; 2; 3; "
     "0,0,0;, 3; 0,0,0;; } }",
     "do not match"},
    {"no_mesh", "xof 0303txt 0032\nHeader { 1; 0; 1; }\n", "no mesh"},
};

TEST(XFileLoad, BadFilesGiveOneMessageAndAnEmptyMesh) {
    for (const BadFile& bad : kBadFiles) {
        SCOPED_TRACE(bad.label);
        std::string path = bad.text ? WriteFixture(bad.text) : testing::TempDir() + "velkaro_no_such_mesh.x";
        Loaded x(path);
        EXPECT_EQ(x.result, E_FAIL);
        EXPECT_NE(x.stderrText.find(path), std::string::npos) << x.stderrText;
        EXPECT_NE(x.stderrText.find(bad.reason), std::string::npos) << x.stderrText;
        EXPECT_EQ(std::count(x.stderrText.begin(), x.stderrText.end(), '\n'), 1) << x.stderrText;
        ASSERT_NE(x.mesh, nullptr);
        EXPECT_EQ(x.mesh->GetNumFaces(), 0u);
        EXPECT_EQ(x.materialCount, 0u);
        ASSERT_NE(x.materials, nullptr);
        ASSERT_NE(x.adjacency, nullptr);
        EXPECT_EQ(x.materials->GetBufferSize(), 0u);
        EXPECT_EQ(x.adjacency->GetBufferSize(), 0u);

        ID3DXMesh* optimized = nullptr;
        EXPECT_EQ(x.mesh->Optimize(D3DXMESHOPT_ATTRSORT | D3DXMESHOPT_COMPACT,
                                   static_cast<DWORD*>(x.adjacency->GetBufferPointer()), nullptr, nullptr,
                                   nullptr, &optimized),
                  D3D_OK);
        EXPECT_EQ(optimized->DrawSubset(0), D3D_OK);
        EXPECT_TRUE(TakeNullDrawRecords(x.device).empty());
        D3DXVECTOR3 origin(0, 5, 0), down(0, -1, 0);
        BOOL hit = TRUE;
        float distance = -1;
        D3DXIntersect(optimized, &origin, &down, &hit, nullptr, nullptr, nullptr, &distance, nullptr,
                      nullptr);
        EXPECT_EQ(hit, FALSE);
        optimized->Release();
    }
}

TEST(XFileLoad, FacesWithoutCornersGiveAnEmptyMeshWithoutTouchingTheIndexList) {
    Loaded x(WriteFixture("xof 0303txt 0032\n Mesh{0 2;0;0}\n"));
    EXPECT_EQ(x.result, D3D_OK) << x.stderrText;
    ASSERT_NE(x.mesh, nullptr);
    EXPECT_EQ(x.mesh->GetNumFaces(), 0u);
}

// Four triangles in a strip, materials 1, 0, 1, 0, and vertex 6 used by no face.
ID3DXMesh* StripMesh(IDirect3DDevice9* device) {
    MeshGeometry g;
    for (int i = 0; i < 7; ++i) g.vertices.push_back({float(i), float(i % 2), 0, 0, 0, -1, 0, 0});
    g.indices = {0, 1, 2, 1, 3, 2, 2, 3, 4, 3, 5, 4};
    g.vertices[6].px = 99;
    std::swap(g.vertices[5], g.vertices[6]);
    g.indices[10] = 6;
    return new ID3DXMesh(device, std::move(g), {1, 0, 1, 0});
}

TEST(MeshOptimize, SortsFacesByMaterialStablyAndDropsUnusedVertices) {
    IDirect3DDevice9* device = CreateNullDevice();
    ID3DXMesh* mesh = StripMesh(device);
    const DWORD adjacency[12] = {~0u, 1, ~0u, ~0u, 2, 0, 1, 3, ~0u, ~0u, ~0u, 2};
    DWORD adjacencyOut[12], faceRemap[4];
    ID3DXBuffer* vertexRemap = nullptr;
    ID3DXMesh* sorted = nullptr;
    ASSERT_EQ(mesh->Optimize(D3DXMESHOPT_ATTRSORT | D3DXMESHOPT_COMPACT | D3DXMESHOPT_VERTEXCACHE, adjacency,
                             adjacencyOut, faceRemap, &vertexRemap, &sorted),
              D3D_OK);
    EXPECT_EQ(sorted->Attributes(), (std::vector<DWORD>{0, 0, 1, 1}));
    EXPECT_EQ(std::vector<DWORD>(faceRemap, faceRemap + 4), (std::vector<DWORD>{1, 3, 0, 2}));
    EXPECT_EQ(sorted->GetNumVertices(), 6u);
    EXPECT_EQ(vertexRemap->GetBufferSize(), 6 * sizeof(DWORD));
    for (DWORD f = 0; f < 4; ++f)
        for (int c = 0; c < 3; ++c) {
            const MeshVertex& now = sorted->Geometry().vertices[sorted->Geometry().indices[f * 3 + c]];
            const MeshVertex& was = mesh->Geometry().vertices[mesh->Geometry().indices[faceRemap[f] * 3 + c]];
            EXPECT_EQ(std::memcmp(&now, &was, sizeof now), 0);
        }
    // Old face 1's neighbours were faces 2 and 0, now at 3 and 2.
    EXPECT_EQ(std::vector<DWORD>(adjacencyOut, adjacencyOut + 3), (std::vector<DWORD>{~0u, 3, 2}));

    DWORD rangeCount = 0;
    sorted->GetAttributeTable(nullptr, &rangeCount);
    ASSERT_EQ(rangeCount, 2u);
    D3DXATTRIBUTERANGE ranges[2];
    sorted->GetAttributeTable(ranges, &rangeCount);
    EXPECT_EQ(ranges[1].AttribId, 1u);
    EXPECT_EQ(ranges[1].FaceStart, 2u);
    EXPECT_EQ(ranges[1].FaceCount, 2u);

    vertexRemap->Release();
    sorted->Release();
    mesh->Release();
    device->Release();
}

TEST(MeshOptimize, DrawSubsetIsOneDrawPerMaterialOnlyAfterSorting) {
    IDirect3DDevice9* device = CreateNullDevice();
    ID3DXMesh* mesh = StripMesh(device);
    TakeNullDrawRecords(device);
    mesh->DrawSubset(1);
    auto before = TakeNullDrawRecords(device);
    ASSERT_EQ(before.size(), 2u); // faces 0 and 2 are not contiguous yet
    EXPECT_EQ(before[0].count, 3u);

    ID3DXMesh* sorted = nullptr;
    mesh->Optimize(D3DXMESHOPT_ATTRSORT, nullptr, nullptr, nullptr, nullptr, &sorted);
    mesh->Release(); // the sorted mesh stands on its own
    for (DWORD subset : {0u, 1u}) {
        sorted->DrawSubset(subset);
        auto draws = TakeNullDrawRecords(device);
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(draws[0].source, NullDrawRecord::GEOMETRY);
        EXPECT_EQ(draws[0].count, 6u);
    }
    sorted->DrawSubset(7);
    EXPECT_TRUE(TakeNullDrawRecords(device).empty());
    // The device may go first: the mesh keeps it until the mesh itself is released.
    device->Release();
    sorted->DrawSubset(0);
    sorted->Release();
}

// A height field of gentle dunes over a grid, wound as the terrain is, with a noisy height at each node.
ID3DXMesh* HeightField(int cells, float extent, float amplitude = 3) {
    MeshGeometry g;
    std::mt19937 noise(7);
    std::uniform_real_distribution<float> jitter(-0.3f, 0.3f);
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x) {
            float px = -extent + 2 * extent * x / cells, pz = -extent + 2 * extent * z / cells;
            float py = amplitude * (std::sin(px * 0.05f) * std::cos(pz * 0.04f) + jitter(noise));
            g.vertices.push_back({px, py, pz, 0, 1, 0, 0, 0});
        }
    auto at = [cells](int x, int z) { return std::uint32_t(z * (cells + 1) + x); };
    for (int z = 0; z < cells; ++z)
        for (int x = 0; x < cells; ++x) {
            g.indices.insert(g.indices.end(), {at(x, z), at(x, z + 1), at(x + 1, z + 1)});
            g.indices.insert(g.indices.end(), {at(x, z), at(x + 1, z + 1), at(x + 1, z)});
        }
    return new ID3DXMesh(nullptr, std::move(g), {});
}

// A closed box from −1 to 1, its faces wound both ways.
ID3DXMesh* Box() {
    MeshGeometry g;
    for (int i = 0; i < 8; ++i)
        g.vertices.push_back({i & 1 ? 1.f : -1.f, i & 2 ? 1.f : -1.f, i & 4 ? 1.f : -1.f, 0, 0, 0, 0, 0});
    g.indices = {0, 1, 3, 0, 3, 2, 4, 7, 5, 4, 6, 7, 0, 4, 5, 0, 5, 1,
                 2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3};
    return new ID3DXMesh(nullptr, std::move(g), {});
}

struct Answer {
    BOOL hit = 0;
    DWORD face = 0;
    float u = 0, v = 0, distance = 0;
};

Answer Bvh(ID3DXMesh* mesh, const D3DXVECTOR3& o, const D3DXVECTOR3& d) {
    Answer a;
    D3DXIntersect(mesh, &o, &d, &a.hit, &a.face, &a.u, &a.v, &a.distance, nullptr, nullptr);
    return a;
}

Answer Brute(ID3DXMesh* mesh, const D3DXVECTOR3& o, const D3DXVECTOR3& d) {
    Answer a;
    D3DXIntersectBruteForce(mesh, &o, &d, &a.hit, &a.face, &a.u, &a.v, &a.distance);
    return a;
}

// Same hit, same face, and the same floats bit for bit. Returns whether it hit.
bool ExpectSameAnswer(ID3DXMesh* mesh, const D3DXVECTOR3& o, const D3DXVECTOR3& d) {
    Answer a = Bvh(mesh, o, d), b = Brute(mesh, o, d);
    EXPECT_EQ(a.hit, b.hit) << o.x << " " << o.y << " " << o.z << " → " << d.x << " " << d.y << " " << d.z;
    EXPECT_EQ(a.face, b.face);
    EXPECT_EQ(std::memcmp(&a.distance, &b.distance, sizeof(float)), 0) << a.distance << " vs " << b.distance;
    EXPECT_EQ(std::memcmp(&a.u, &b.u, sizeof(float)), 0);
    EXPECT_EQ(std::memcmp(&a.v, &b.v, sizeof(float)), 0);
    return a.hit;
}

TEST(MeshIntersect, HierarchyEqualsBruteForceOnAHeightField) {
    ID3DXMesh* field = HeightField(32, 100);
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> across(-120, 120), height(-6, 20), unit(-1, 1), scale(0.2f, 3);
    int hits = 0, rays = 0;
    for (int i = 0; i < 3000; ++i, ++rays) {
        D3DXVECTOR3 d(unit(rng), unit(rng), unit(rng));
        if (i % 3 == 0) d = {unit(rng) * 0.05f, -1, unit(rng) * 0.05f}; // nearly straight down
        if (i % 3 == 1) d.y *= 0.08f;                                   // nearly horizontal
        hits += ExpectSameAnswer(field, {across(rng), height(rng), across(rng)}, d * scale(rng));
    }
    // Straight down through grid lines and nodes, where neighbouring faces tie.
    const auto& nodes = field->Geometry().vertices;
    std::uniform_int_distribution<std::size_t> node(0, nodes.size() - 1);
    for (int i = 0; i < 400; ++i, ++rays) {
        const MeshVertex& n = nodes[node(rng)];
        D3DXVECTOR3 o(n.px, 10, i % 2 ? across(rng) : n.pz);
        bool hit = ExpectSameAnswer(field, o, {0, -1, 0});
        hits += hit;
        // The ground has no holes at its nodes and edges, or a tank standing there would sink.
        if (std::fabs(o.x) < 100 && std::fabs(o.z) < 100) {
            EXPECT_TRUE(hit) << o.x << " " << o.z;
        }
    }
    EXPECT_GT(hits, rays / 3);
    EXPECT_LT(hits, rays);
    field->Release();
}

TEST(MeshIntersect, NoCracksAlongSharedEdges) {
    ID3DXMesh* field = HeightField(48, 100);
    const MeshGeometry& g = field->Geometry();
    std::mt19937 rng(3);
    std::uniform_int_distribution<std::size_t> face(0, g.indices.size() / 3 - 1);
    std::uniform_real_distribution<float> along(0, 1), tilt(-0.3f, 0.3f);
    int misses = 0;
    for (int i = 0; i < 4000; ++i) {
        // A point on the diagonal that every cell's two faces share, seen from above at a slant.
        std::size_t f = face(rng);
        const MeshVertex& a = g.vertices[g.indices[f * 3]];
        const MeshVertex& b = g.vertices[g.indices[f * 3 + (f % 2 ? 1 : 2)]];
        float s = along(rng);
        D3DXVECTOR3 onEdge(a.px + (b.px - a.px) * s, a.py + (b.py - a.py) * s, a.pz + (b.pz - a.pz) * s);
        D3DXVECTOR3 dir(tilt(rng), -1, tilt(rng));
        misses += !Bvh(field, onEdge - dir * 7, dir).hit;
    }
    EXPECT_EQ(misses, 0);
    field->Release();
}

TEST(MeshIntersect, TiesAcrossNeighbouringFacesGoToTheLowestFace) {
    // Flat, on whole numbers: a ray through a node meets up to six faces at exactly the same distance.
    ID3DXMesh* flat = HeightField(24, 24, 0);
    for (const MeshVertex& n : flat->Geometry().vertices) {
        D3DXVECTOR3 o(n.px, 10, n.pz), down(0, -1, 0);
        Answer a = Bvh(flat, o, down);
        EXPECT_EQ(a.distance, 10.0f);
        ExpectSameAnswer(flat, o, down);
    }
    flat->Release();
}

TEST(MeshIntersect, HierarchyEqualsBruteForceOnAClosedBoxFromInsideAndOut) {
    ID3DXMesh* box = Box();
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> inside(-0.99f, 0.99f), around(-3, 3), unit(-1, 1);
    for (int i = 0; i < 2000; ++i) {
        D3DXVECTOR3 d(unit(rng), unit(rng), unit(rng));
        if (i % 4 == 0) d = {0, 0, unit(rng)}; // along an axis, parallel to four faces
        D3DXVECTOR3 o = i % 2 ? D3DXVECTOR3(inside(rng), inside(rng), inside(rng))
                              : D3DXVECTOR3(around(rng), around(rng), around(rng));
        bool hit = ExpectSameAnswer(box, o, d);
        if (i % 2 && d != D3DXVECTOR3(0, 0, 0)) {
            EXPECT_TRUE(hit) << "a closed box is always hit from inside";
        }
    }
    box->Release();
}

TEST(MeshIntersect, DistanceIsInLengthsOfTheDirectionAndOnlyAhead) {
    ID3DXMesh* box = Box();
    struct Case {
        D3DXVECTOR3 origin, dir;
        BOOL hit;
        float distance;
    } cases[] = {
        {{0, 0, -5}, {0, 0, 1}, TRUE, 4},   // the near face, not the far one
        {{0, 0, -5}, {0, 0, 2}, TRUE, 2},   // in lengths of the direction
        {{0, 0, 0}, {0, 0, 0.5f}, TRUE, 2}, // from inside, the face in front
        {{0, 0, -5}, {0, 0, -1}, FALSE, 0}, // pointing away
        {{0, 0, -5}, {0, 0, 0}, FALSE, 0},  // no direction at all
        {{0, 1, -5}, {0, 0, 1}, TRUE, 4},   // along the top face: hits the front edge
        {{0, 3, -5}, {0, 0, 1}, FALSE, 0},  // passes above
    };
    for (const Case& c : cases) {
        Answer a = Bvh(box, c.origin, c.dir);
        EXPECT_EQ(a.hit, c.hit) << c.origin.y << " " << c.dir.z;
        if (c.hit) {
            EXPECT_NEAR(a.distance, c.distance, 1e-5f);
        }
        ExpectSameAnswer(box, c.origin, c.dir);
    }
    box->Release();
}

TEST(MeshIntersect, DegenerateTrianglesNeverHitAndHierarchyStaysShallow) {
    MeshGeometry g;
    // Twenty thousand copies of one line and one point: nothing to hit, and no split separates them.
    for (int i = 0; i < 3; ++i) g.vertices.push_back({float(i), 0, 0, 0, 1, 0, 0, 0});
    for (int i = 0; i < 20000; ++i) g.indices.insert(g.indices.end(), {0, 1, 2, 1, 1, 1});
    auto* mesh = new ID3DXMesh(nullptr, std::move(g), {});
    EXPECT_FALSE(ExpectSameAnswer(mesh, {1, 1, 0}, {0, -1, 0}));
    EXPECT_FALSE(ExpectSameAnswer(mesh, {-1, 0, 0}, {1, 0, 0}));
    EXPECT_LT(mesh->Bvh().Depth(), 64);
    mesh->Release();
}

// The terrain's straight-down casts go through the grid; on the game's own terrain it gives the
// hierarchy's answers bit for bit, at random points, on its grid lines and nodes, and off its edge.
TEST(MeshIntersect, DownGridEqualsHierarchyOnTheGameTerrain) {
    ID3DXMesh* loaded = nullptr;
    ASSERT_EQ(D3DXLoadMeshFromXA("data/xfile/Model/Map/Map_Desert.x", D3DXMESH_MANAGED, nullptr, nullptr,
                                 nullptr, nullptr, nullptr, &loaded),
              D3D_OK);
    ID3DXMesh* map = nullptr;
    ASSERT_EQ(loaded->Optimize(D3DXMESHOPT_ATTRSORT, nullptr, nullptr, nullptr, nullptr, &map), D3D_OK);
    loaded->Release();
    ASSERT_TRUE(map->DownGrid().Usable());
    const auto& nodes = map->Geometry().vertices;
    std::mt19937 rng(17);
    std::uniform_real_distribution<float> field(-340, 340), wide(-1800, 1800), height(-40, 120);
    std::uniform_int_distribution<std::size_t> node(0, nodes.size() - 1);
    std::uniform_int_distribution<int> line(-40, 40);
    int hits = 0, rays = 0;
    for (int i = 0; i < 15000; ++i, ++rays) {
        D3DXVECTOR3 o(field(rng), height(rng), field(rng));
        if (i % 5 == 1) o = {wide(rng), height(rng), wide(rng)};
        if (i % 5 == 2) o = {nodes[node(rng)].px, 150, nodes[node(rng)].pz};
        if (i % 5 == 3) o = {8.0f * float(line(rng)), 150, field(rng)};
        D3DXVECTOR3 d(0, i % 7 == 0 ? 1.0f : -1.0f, 0);
        if (i % 11 == 0) d.y *= 3.5f; // in lengths of the direction
        RayHit a = map->DownGrid().Intersect(o, d), b = map->Bvh().Intersect(o, d);
        ASSERT_EQ(a.face, b.face) << o.x << " " << o.y << " " << o.z << " dir y " << d.y;
        ASSERT_EQ(std::memcmp(&a.t, &b.t, sizeof(float)), 0) << a.t << " vs " << b.t;
        ASSERT_EQ(std::memcmp(&a.u, &b.u, sizeof(float)), 0);
        ASSERT_EQ(std::memcmp(&a.v, &b.v, sizeof(float)), 0);
        hits += a.Found();
    }
    EXPECT_GT(hits, rays / 2);
    EXPECT_LT(hits, rays);
    map->Release();
}

} // namespace
