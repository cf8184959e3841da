// The generated data folder: every file the game loads is there, at the size, layout, units and origin
// the game's code assumes; the models load with the game's own reader; the sounds are the PCM the mixer
// takes, the loops meet themselves; and the generator makes the same bytes again.
#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/graphics/device.h"
#include "platform/graphics/mesh.h"

namespace {

namespace fs = std::filesystem;

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba; // empty when the file could not be decoded

    const std::uint8_t* At(int x, int y) const {
        return &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    }
    bool White(int x, int y) const { return At(x, y)[0] == 255 && At(x, y)[1] == 255 && At(x, y)[2] == 255; }
    int Alpha(int x, int y) const { return At(x, y)[3]; }
};

Picture Load(const std::string& path) {
    Picture p;
    int channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &p.width, &p.height, &channels, 4);
    if (data) {
        p.rgba.assign(data, data + static_cast<std::size_t>(p.width) * p.height * 4);
        stbi_image_free(data);
    }
    return p;
}

struct Expected {
    const char* path;
    int width, height;
};

const Expected kPictures[] = {
    {"data/image/Common/blackbase.bmp", 1, 1},
    {"data/image/Common/Shutter.png", 640, 480},
    {"data/image/Common/EndGame.bmp", 250, 180},
    {"data/image/Common/EndGameFrame.bmp", 102, 32},
    {"data/image/Common/Settings.png", 560, 440},
    {"data/image/Common/SettingsRowFrame.bmp", 520, 24},
    {"data/image/Common/SettingsTabFrame.bmp", 160, 30},
    {"data/image/Title/titlebase.png", 640, 480},
    {"data/image/Battle/Other/Mission.png", 540, 405},
    {"data/image/Result/ResultFrame.png", 450, 380},
    {"data/image/Battle/UI/Interface.png", 200, 96},
    {"data/image/Battle/UI/radar.png", 270, 270},
    {"data/image/Battle/UI/radar2.png", 49, 115},
    {"data/image/Battle/UI/site.png", 1440, 174},
    {"data/image/Battle/UI/TVframe.png", 640, 480},
    {"data/image/Battle/UI/marker.png", 95, 29},
    {"data/image/Battle/Effect/muzzleflash.png", 869, 721},
    {"data/image/Battle/Effect/smokeup.png", 334, 400},
    {"data/image/Battle/Effect/Smoke.png", 256, 256},
    {"data/image/Battle/Effect/Fire.png", 512, 256},
    {"data/image/Battle/Effect/WhiteSmoke.png", 256, 256},
    {"data/image/Battle/Effect/Rut.png", 180, 180},
    {"data/image/Menu/MenuFrame.png", 420, 133},
    {"data/image/Menu/MenuSide.png", 45, 480},
    {"data/image/Menu/menuakarui.png", 202, 69},
    {"data/image/Menu/MenuTutorial.png", 640, 320},
    {"data/image/Menu/frame3.png", 275, 138},
    {"data/image/Menu/frame2.png", 275, 215},
    {"data/image/Menu/frame4.png", 268, 116},
    {"data/image/Menu/KetteiAkarui.png", 158, 40},
    {"data/image/Menu/BriefingMarker.bmp", 60, 29},
    {"data/image/Menu/kaihatu1.png", 251, 156},
    {"data/image/Menu/kaizou2.png", 251, 156},
    {"data/image/Menu/kaihatuakarui.png", 252, 70},
    {"data/image/Menu/Kaizou.png", 501, 300},
    {"data/image/Menu/KaizouSya.png", 501, 300},
    {"data/image/Menu/KaizouLv.png", 474, 37},
    {"data/image/Menu/StrengMark.png", 8, 16},
};

TEST(DataPictures, EveryPictureIsThereAtItsStatedSize) {
    for (const Expected& e : kPictures) {
        SCOPED_TRACE(e.path);
        Picture p = Load(e.path);
        ASSERT_FALSE(p.rgba.empty()) << stbi_failure_reason();
        EXPECT_EQ(p.width, e.width);
        EXPECT_EQ(p.height, e.height);
    }
    Picture black = Load("data/image/Common/blackbase.bmp");
    ASSERT_FALSE(black.rgba.empty());
    EXPECT_EQ(black.At(0, 0)[0] | black.At(0, 0)[1] | black.At(0, 0)[2], 0);
}

// Every pixel that is not pure white lies inside one of the rectangles, and each rectangle has some.
void ExpectKeyedPieces(const Picture& p, const std::vector<std::array<int, 4>>& rects) {
    std::vector<int> inside(rects.size(), 0);
    int stray = 0;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            if (p.White(x, y)) continue;
            bool found = false;
            for (std::size_t r = 0; r < rects.size(); ++r)
                if (x >= rects[r][0] && y >= rects[r][1] && x < rects[r][2] && y < rects[r][3]) {
                    ++inside[r];
                    found = true;
                }
            if (!found) ++stray;
        }
    EXPECT_EQ(stray, 0) << "pixels outside the pieces would show: only pure white is keyed out";
    for (std::size_t r = 0; r < rects.size(); ++r) EXPECT_GT(inside[r], 0) << "piece " << r << " is empty";
}

TEST(DataPictures, WhiteKeyedPicturesAreWhiteWhereTheyVanish) {
    Picture frame = Load("data/image/Common/EndGameFrame.bmp");
    ASSERT_FALSE(frame.rgba.empty());
    // Inside the border the dialog's answer must show through.
    for (int y = 8; y < 24; ++y)
        for (int x = 8; x < 94; ++x) ASSERT_TRUE(frame.White(x, y)) << x << "," << y;
    EXPECT_FALSE(frame.White(2, 16));
    EXPECT_FALSE(frame.White(51, 2));

    Picture marker = Load("data/image/Battle/UI/marker.png");
    ASSERT_FALSE(marker.rgba.empty());
    ExpectKeyedPieces(marker, {{0, 0, 20, 10}});
    // The arrow points up: wider at its base than at its tip.
    auto inkInRow = [&](int y) {
        int n = 0;
        for (int x = 0; x < 20; ++x) n += !marker.White(x, y);
        return n;
    };
    EXPECT_LT(inkInRow(1), inkInRow(8));

    Picture briefing = Load("data/image/Menu/BriefingMarker.bmp");
    ASSERT_FALSE(briefing.rgba.empty());
    ExpectKeyedPieces(briefing, {{0, 0, 17, 26}, {17, 0, 31, 14}, {31, 0, 60, 29}});
    // The unit and the arrow are tinted green and orange: they need light, neutral pixels for the tint
    // to show, and none of them pure white.
    for (const auto& r : std::vector<std::array<int, 4>>{{0, 0, 17, 26}, {17, 0, 31, 14}}) {
        int light = 0;
        for (int y = r[1]; y < r[3]; ++y)
            for (int x = r[0]; x < r[2]; ++x) {
                const std::uint8_t* px = briefing.At(x, y);
                if (!briefing.White(x, y) && px[0] >= 220 && px[1] >= 220 && px[2] >= 220) ++light;
            }
        EXPECT_GT(light, 10) << "piece at x " << r[0];
    }
}

// Particle pictures are drawn on quads: a pixel that is not clear at the edge of a frame shows the
// quad's square.
void ExpectClearFrameEdges(const char* path, int cellW, int cellH) {
    SCOPED_TRACE(path);
    Picture p = Load(path);
    ASSERT_FALSE(p.rgba.empty());
    int worst = 0;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            bool edge = x % cellW == 0 || x % cellW == cellW - 1 || y % cellH == 0 || y % cellH == cellH - 1;
            if (edge) worst = std::max(worst, p.Alpha(x, y));
        }
    EXPECT_EQ(worst, 0);
}

TEST(DataPictures, EffectsFadeOutBeforeTheirEdges) {
    ExpectClearFrameEdges("data/image/Battle/Effect/muzzleflash.png", 869, 721);
    ExpectClearFrameEdges("data/image/Battle/Effect/smokeup.png", 334, 400);
    ExpectClearFrameEdges("data/image/Battle/Effect/Smoke.png", 32, 32);
    ExpectClearFrameEdges("data/image/Battle/Effect/Fire.png", 128, 128);
    ExpectClearFrameEdges("data/image/Battle/Effect/WhiteSmoke.png", 256, 256);

    // The rut is a ribbon of segments each mapping the whole picture: clear along its sides, and its
    // first and last rows alike so that the segments join.
    Picture rut = Load("data/image/Battle/Effect/Rut.png");
    ASSERT_FALSE(rut.rgba.empty());
    for (int y = 0; y < rut.height; ++y) {
        EXPECT_EQ(rut.Alpha(0, y), 0);
        EXPECT_EQ(rut.Alpha(rut.width - 1, y), 0);
    }
    int seam = 0;
    for (int x = 0; x < rut.width; ++x)
        seam = std::max(seam, std::abs(rut.Alpha(x, 0) - rut.Alpha(x, rut.height - 1)));
    EXPECT_LE(seam, 24);
}

TEST(DataPictures, SheetsKeepTheirPiecesApart) {
    // The title draws the prompt {176, 236, 628, 274} with its left edge at screen x 230: the cell runs
    // past the sheet, whose edge column is repeated by the sampler, so that column must be clear.
    Picture mission = Load("data/image/Battle/Other/Mission.png");
    ASSERT_FALSE(mission.rgba.empty());
    int edge = 0, prompt = 0;
    for (int y = 0; y < mission.height; ++y) edge = std::max(edge, mission.Alpha(539, y));
    for (int y = 236; y < 274; ++y)
        for (int x = 176; x < 540; ++x) prompt += mission.Alpha(x, y) > 128;
    EXPECT_EQ(edge, 0);
    EXPECT_GT(prompt, 200);
    // The three banners stay inside their rows.
    for (int row : {70, 140, 210})
        for (int x = 0; x < 540; ++x)
            ASSERT_EQ(mission.Alpha(x, row - 1) + mission.Alpha(x, row), 0) << x << "," << row;

    // The sight sheet's pieces are drawn scaled and turned: each keeps a clear frame around it.
    Picture site = Load("data/image/Battle/UI/site.png");
    ASSERT_FALSE(site.rgba.empty());
    const int pieces[][4] = {{371, 0, 432, 61}, {443, 2, 452, 55}, {469, 0, 555, 86}, {569, 0, 589, 19}};
    for (const auto& r : pieces) {
        int ink = 0, border = 0;
        for (int y = r[1]; y < r[3]; ++y)
            for (int x = r[0]; x < r[2]; ++x) {
                ink += site.Alpha(x, y) > 0;
                if (x == r[0] || y == r[1] || x == r[2] - 1 || y == r[3] - 1)
                    border = std::max(border, site.Alpha(x, y));
            }
        EXPECT_GT(ink, 0) << "piece at x " << r[0];
        EXPECT_EQ(border, 0) << "piece at x " << r[0];
    }
    // Compass tape: heading h at column 360 + 2h; every fifth degree carries a tick, and the column of
    // the next degree is clear, so the marks stand exactly where their headings are.
    auto tickAt = [&](int x) {
        int a = 0;
        for (int y = 150; y < 160; ++y) a = std::max(a, site.Alpha(x, y));
        return a;
    };
    for (int h : {-90, 0, 45, 90, 180, 270, 355, 360, 445}) {
        EXPECT_GT(tickAt(360 + 2 * h), 200) << "heading " << h;
        EXPECT_LT(tickAt(360 + 2 * (h + 1)), 40) << "heading " << h + 1;
    }
}

struct Model {
    ID3DXMesh* mesh = nullptr;
    std::vector<D3DXMATERIAL> materials;
    ID3DXBuffer* buffer = nullptr;

    ~Model() {
        if (buffer) buffer->Release();
        if (mesh) mesh->Release();
    }
};

class DataModels : public testing::Test {
protected:
    void SetUp() override { device = CreateNullDevice(); }
    void TearDown() override { device->Release(); }

    void Load(const std::string& path, Model& m) {
        DWORD count = 0;
        HRESULT hr = D3DXLoadMeshFromXA(path.c_str(), D3DXMESH_MANAGED, device, nullptr, &m.buffer, nullptr,
                                        &count, &m.mesh);
        ASSERT_EQ(hr, D3D_OK) << path;
        ASSERT_NE(m.mesh, nullptr);
        ASSERT_NE(m.buffer, nullptr);
        auto* mats = static_cast<D3DXMATERIAL*>(m.buffer->GetBufferPointer());
        m.materials.assign(mats, mats + count);
    }

    // Bounds of the mesh's vertices.
    static void Bounds(const Model& m, D3DXVECTOR3& lo, D3DXVECTOR3& hi) {
        lo = {1e9f, 1e9f, 1e9f};
        hi = {-1e9f, -1e9f, -1e9f};
        for (const MeshVertex& v : m.mesh->Geometry().vertices) {
            lo = {std::min(lo.x, v.px), std::min(lo.y, v.py), std::min(lo.z, v.pz)};
            hi = {std::max(hi.x, v.px), std::max(hi.y, v.py), std::max(hi.z, v.pz)};
        }
    }

    // Distance along a downward ray from (x, y, z), or −1.
    static float Down(const Model& m, float x, float y, float z) {
        D3DXVECTOR3 origin(x, y, z), dir(0, -1, 0);
        BOOL hit = FALSE;
        float distance = -1;
        D3DXIntersect(m.mesh, &origin, &dir, &hit, nullptr, nullptr, nullptr, &distance, nullptr, nullptr);
        return hit ? distance : -1.0f;
    }

    IDirect3DDevice9* device = nullptr;
};

TEST_F(DataModels, EveryModelLoadsWithMaterialsAndItsTextures) {
    const char* models[] = {"Tanks/tank_body.x",   "Tanks/tank_top.x",   "Tanks/tank_mazle.x",
                            "Tanks/tank_belt.x",   "Tanks/tank_wheel.x", "Tanks/tank_body_c.x",
                            "Tanks/tank_ammo.x",   "Tanks/ETank_Body.x", "Tanks/ETank_Top.x",
                            "Tanks/ETank_Mazle.x", "Map/Map_Desert.x",   "SkySphere/Sky_Dusk.x",
                            "Garage/Garage.x"};
    for (const char* name : models) {
        SCOPED_TRACE(name);
        Model m;
        Load(std::string("data/xfile/Model/") + name, m);
        if (HasFatalFailure()) return;
        EXPECT_GT(m.mesh->GetNumFaces(), 0u);
        ASSERT_FALSE(m.materials.empty());
        for (const D3DXMATERIAL& mat : m.materials) {
            // A lit side must not go black, and the highlight must be a highlight.
            float fill = mat.MatD3D.Emissive.r + mat.MatD3D.Emissive.g + mat.MatD3D.Emissive.b;
            EXPECT_GT(fill, 0.3f);
            EXPECT_GT(mat.MatD3D.Power, 0.0f);
            ASSERT_NE(mat.pTextureFilename, nullptr);
            std::string file = mat.pTextureFilename;
            EXPECT_EQ(file.find('/'), std::string::npos) << file;
            EXPECT_TRUE(fs::is_regular_file("data/xfile/Texture/" + file)) << file;
        }
    }
}

TEST_F(DataModels, TerrainHoldsEveryTankOfTheFieldWithinItsBudget) {
    Model map;
    Load("data/xfile/Model/Map/Map_Desert.x", map);
    if (HasFatalFailure()) return;
    EXPECT_LE(map.mesh->GetNumFaces(), 20000u);
    int misses = 0;
    float lowest = 1e9f, highest = -1e9f;
    for (int z = -300; z <= 300; z += 10)
        for (int x = -300; x <= 300; x += 10) {
            // The height under the point first, then the probe from 5 above it.
            float fromHigh = Down(map, static_cast<float>(x), 500.0f, static_cast<float>(z));
            if (fromHigh < 0) {
                ++misses;
                continue;
            }
            float ground = 500.0f - fromHigh;
            lowest = std::min(lowest, ground);
            highest = std::max(highest, ground);
            if (Down(map, static_cast<float>(x), ground + 5.0f, static_cast<float>(z)) < 0) ++misses;
        }
    EXPECT_EQ(misses, 0);
    // Gentle dunes, not cliffs: a tank's probes and its 0.05° per update of tilt can follow them.
    EXPECT_LT(highest - lowest, 20.0f);
    // The desert runs on to the sky, so the horizon is sand, not an edge.
    D3DXVECTOR3 lo, hi;
    Bounds(map, lo, hi);
    EXPECT_GE(std::min({-lo.x, -lo.z, hi.x, hi.z}), 1500.0f);
}

TEST_F(DataModels, PartsHaveTheOriginsTheTankAssumes) {
    D3DXVECTOR3 lo, hi;
    // The barrel's origin is its pivot and it points along +z.
    Model barrel;
    Load("data/xfile/Model/Tanks/tank_mazle.x", barrel);
    if (HasFatalFailure()) return;
    Bounds(barrel, lo, hi);
    EXPECT_GE(lo.z, 0.0f);
    EXPECT_GT(hi.z, 2.0f);
    EXPECT_LT(std::max({-lo.x, hi.x, -lo.y, hi.y}), 0.25f);

    // One wheel mesh holds both road wheels, on an axle along x through its origin.
    Model wheel;
    Load("data/xfile/Model/Tanks/tank_wheel.x", wheel);
    if (HasFatalFailure()) return;
    Bounds(wheel, lo, hi);
    EXPECT_NEAR(-lo.x, hi.x, 0.01f);
    EXPECT_NEAR(lo.y, -hi.y, 0.01f);
    EXPECT_NEAR(lo.z, -hi.z, 0.01f);
    EXPECT_LT(hi.y, 0.44f); // the axle is 0.44 above the ground: the wheels stay off it
    float inner = 1e9f;
    for (const MeshVertex& v : wheel.mesh->Geometry().vertices) inner = std::min(inner, std::fabs(v.px));
    EXPECT_NEAR((inner + hi.x) * 0.5f, 0.85f, 0.05f);

    // The tracks run on the ground 0.4 below the hull origin, from behind the rear wheel to ahead of
    // the front one, centred at x ±0.85.
    for (const char* name : {"data/xfile/Model/Tanks/tank_belt.x", "data/xfile/Model/Tanks/ETank_Body.x"}) {
        SCOPED_TRACE(name);
        Model m;
        Load(name, m);
        if (HasFatalFailure()) return;
        Bounds(m, lo, hi);
        EXPECT_NEAR(lo.y, -0.4f, 0.01f);
        EXPECT_LE(lo.z, -0.9f - 0.3f);
        EXPECT_GE(hi.z, 1.3f + 0.3f);
    }
    Model belt;
    Load("data/xfile/Model/Tanks/tank_belt.x", belt);
    if (HasFatalFailure()) return;
    // On the faces that touch the ground the texture's v grows toward the front: scrolling v forward
    // with the speed moves the tread backward under a tank driving forward.
    const MeshGeometry& g = belt.mesh->Geometry();
    int groundFaces = 0;
    for (std::size_t t = 0; t + 2 < g.indices.size(); t += 3) {
        const MeshVertex* c[3] = {&g.vertices[g.indices[t]], &g.vertices[g.indices[t + 1]],
                                  &g.vertices[g.indices[t + 2]]};
        if (!std::all_of(c, c + 3, [](const MeshVertex* v) { return v->py < -0.39f && v->ny < -0.9f; }))
            continue;
        const MeshVertex* rear = *std::min_element(c, c + 3, [](auto a, auto b) { return a->pz < b->pz; });
        const MeshVertex* front = *std::max_element(c, c + 3, [](auto a, auto b) { return a->pz < b->pz; });
        EXPECT_GT(front->v, rear->v);
        ++groundFaces;
    }
    EXPECT_GT(groundFaces, 0);

    // The garage is drawn moved by (1, −2.2, 0): its floor lies at world y −0.4 around the origin and
    // stays clear of the camera's orbit of 6.4 at its height.
    Model garage;
    Load("data/xfile/Model/Garage/Garage.x", garage);
    if (HasFatalFailure()) return;
    for (float a = 0; a < 6.28f; a += 0.5f) {
        float x = 6.0f * std::sin(a), z = 6.0f * std::cos(a);
        EXPECT_NEAR(Down(garage, x - 1.0f, 5.0f + 2.2f, z), 5.4f, 0.05f) << a;
        // Nothing between the camera's height and the floor along the orbit.
        EXPECT_GT(Down(garage, x - 1.0f, 2.6f + 2.2f, z), 2.9f) << a;
    }

    // The unit's sign on the back wall reads as its picture does from inside the hall: looking toward +z,
    // +x is on the right, so the picture's u grows with x on every one of its faces.
    const MeshGeometry& hall = garage.mesh->Geometry();
    int signFaces = 0;
    for (std::size_t f = 0; f < garage.mesh->Attributes().size(); ++f) {
        const char* texture = garage.materials[garage.mesh->Attributes()[f]].pTextureFilename;
        if (texture == nullptr || std::string(texture).find("garage_sign") == std::string::npos) continue;
        ++signFaces;
        const MeshVertex* c[3] = {&hall.vertices[hall.indices[3 * f]], &hall.vertices[hall.indices[3 * f + 1]],
                                  &hall.vertices[hall.indices[3 * f + 2]]};
        const MeshVertex* left = *std::min_element(c, c + 3, [](auto a, auto b) { return a->px < b->px; });
        const MeshVertex* right = *std::max_element(c, c + 3, [](auto a, auto b) { return a->px < b->px; });
        EXPECT_LT(left->u, right->u) << "face " << f;
    }
    EXPECT_EQ(signFaces, 2);

    // The sky sphere has radius 15.
    Model sky;
    Load("data/xfile/Model/SkySphere/Sky_Dusk.x", sky);
    if (HasFatalFailure()) return;
    for (const MeshVertex& v : sky.mesh->Geometry().vertices)
        ASSERT_NEAR(std::sqrt(v.px * v.px + v.py * v.py + v.pz * v.pz), 15.0f, 0.01f);
}

// Every face is drawn from both sides, and in the gunner's view the barrel fills much of the screen: each
// of its materials lists the faces turned toward the gunner's eye before the ones turned away, so the
// depth test rejects the far side before it is shaded.
TEST_F(DataModels, BarrelListsTheFacesTheGunnerSeesFirst) {
    Model barrel;
    Load("data/xfile/Model/Tanks/tank_mazle.x", barrel);
    if (HasFatalFailure()) return;
    // The gunner's eye in the barrel's frame: the sight's offset from the hull origin, less the pivot's.
    const D3DXVECTOR3 eye(-0.3f, 1.04f - 0.84f, 1.4f);
    const MeshGeometry& g = barrel.mesh->Geometry();
    const std::vector<DWORD>& material = barrel.mesh->Attributes();
    std::vector<bool> turnedAway(barrel.materials.size(), false);
    int toward = 0;
    for (std::size_t f = 0; f < material.size(); ++f) {
        const MeshVertex* c[3] = {&g.vertices[g.indices[f * 3]], &g.vertices[g.indices[f * 3 + 1]],
                                  &g.vertices[g.indices[f * 3 + 2]]};
        D3DXVECTOR3 p[3], outward(0, 0, 0);
        for (int k = 0; k < 3; ++k) {
            p[k] = D3DXVECTOR3(c[k]->px, c[k]->py, c[k]->pz);
            outward += D3DXVECTOR3(c[k]->nx, c[k]->ny, c[k]->nz);
        }
        D3DXVECTOR3 e1 = p[1] - p[0], e2 = p[2] - p[0], n, toEye = eye - p[0];
        D3DXVec3Cross(&n, &e1, &e2);
        if (D3DXVec3Dot(&n, &outward) < 0) n = -n;
        const bool seen = D3DXVec3Dot(&n, &toEye) > 0;
        if (seen) {
            ++toward;
            EXPECT_FALSE(turnedAway[material[f]]) << "face " << f << " follows a face the gunner cannot see";
        } else {
            turnedAway[material[f]] = true;
        }
    }
    EXPECT_GT(toward, 0);
}

struct Wav {
    bool ok = false;
    int format = 0, channels = 0, rate = 0, bits = 0;
    std::vector<std::int16_t> samples; // interleaved
};

Wav ReadWav(const std::string& path) {
    Wav w;
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto u32 = [&](std::size_t at) {
        return static_cast<std::uint32_t>(d[at] | d[at + 1] << 8 | d[at + 2] << 16 |
                                          static_cast<std::uint32_t>(d[at + 3]) << 24);
    };
    auto u16 = [&](std::size_t at) { return static_cast<int>(d[at] | d[at + 1] << 8); };
    if (d.size() < 12 || std::string(d.begin(), d.begin() + 4) != "RIFF" ||
        std::string(d.begin() + 8, d.begin() + 12) != "WAVE")
        return w;
    if (u32(4) + 8 != d.size()) return w;
    bool fmt = false;
    for (std::size_t at = 12; at + 8 <= d.size();) {
        std::string id(d.begin() + static_cast<std::ptrdiff_t>(at),
                       d.begin() + static_cast<std::ptrdiff_t>(at + 4));
        std::uint32_t size = u32(at + 4);
        if (at + 8 + size > d.size()) return w;
        if (id == "fmt " && size >= 16) {
            w.format = u16(at + 8);
            w.channels = u16(at + 10);
            w.rate = static_cast<int>(u32(at + 12));
            w.bits = u16(at + 22);
            fmt = true;
        } else if (id == "data" && fmt) {
            for (std::size_t i = 0; i + 1 < size; i += 2)
                w.samples.push_back(static_cast<std::int16_t>(d[at + 8 + i] | d[at + 9 + i] << 8));
            w.ok = true;
        }
        at += 8 + size + (size & 1);
    }
    return w;
}

TEST(DataSounds, EverySoundIsPcmTheMixerTakes) {
    const char* files[] = {"BGM/Title.wav",       "BGM/Menu.wav",      "BGM/BattleBGM.wav",
                           "BGM/Result.wav",      "SE/Decide.wav",     "SE/MenuMove.wav",
                           "SE/MissionStart.wav", "SE/Tank_Blast.wav", "SE/Tank_Drive.wav",
                           "SE/Tank_Endgine.wav", "SE/cannon1.wav",    "SE/exprosive.wav"};
    for (const char* name : files) {
        SCOPED_TRACE(name);
        Wav w = ReadWav(std::string("data/sound/") + name);
        ASSERT_TRUE(w.ok);
        EXPECT_EQ(w.format, 1);
        // Music is kept at 32 kHz (the mixer converts it); effects at the device's own rate.
        EXPECT_EQ(w.rate, std::string(name).rfind("BGM/", 0) == 0 ? 32000 : 44100);
        EXPECT_EQ(w.bits, 16);
        EXPECT_TRUE(w.channels == 1 || w.channels == 2);
        ASSERT_GT(w.samples.size(), 1000u);
        int peak = 0;
        for (std::int16_t s : w.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_GT(peak, 8000) << "too quiet to hear";
    }
}

// Largest step between neighbouring samples of one channel, and the step from the last sample back to
// the first: a loop clicks when its seam is a step the music itself never makes.
TEST(DataSounds, LoopsMeetThemselvesAndOneShotsStartAndEndInSilence) {
    struct Case {
        const char* name;
        bool loop;
        float minSeconds, maxSeconds;
    };
    // The three loops run at least a minute and a half before they come round.
    const Case cases[] = {{"BGM/Title.wav", true, 90, 150},     {"BGM/Menu.wav", true, 90, 150},
                          {"BGM/BattleBGM.wav", true, 90, 150}, {"SE/Tank_Drive.wav", true, 1, 10},
                          {"SE/Tank_Endgine.wav", true, 1, 10}, {"BGM/Result.wav", false, 4, 20},
                          {"SE/Decide.wav", false, 0.05f, 3},   {"SE/MenuMove.wav", false, 0.02f, 1},
                          {"SE/MissionStart.wav", false, 1, 6}, {"SE/Tank_Blast.wav", false, 1, 6},
                          {"SE/cannon1.wav", false, 0.5f, 4},   {"SE/exprosive.wav", false, 1, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Wav w = ReadWav(std::string("data/sound/") + c.name);
        ASSERT_TRUE(w.ok);
        const std::size_t ch = static_cast<std::size_t>(w.channels), frames = w.samples.size() / ch;
        float seconds = static_cast<float>(frames) / static_cast<float>(w.rate);
        EXPECT_GE(seconds, c.minSeconds);
        EXPECT_LE(seconds, c.maxSeconds);
        for (std::size_t k = 0; k < ch; ++k) {
            auto s = [&](std::size_t i) { return static_cast<int>(w.samples[i * ch + k]); };
            if (c.loop) {
                std::vector<int> steps;
                for (std::size_t i = 1; i < frames; ++i) steps.push_back(std::abs(s(i) - s(i - 1)));
                std::nth_element(steps.begin(),
                                 steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 999 / 1000),
                                 steps.end());
                int usual = steps[steps.size() * 999 / 1000];
                EXPECT_LE(std::abs(s(frames - 1) - s(0)), std::max(usual, 64)) << "channel " << k;
            } else {
                EXPECT_LE(std::abs(s(0)), 64) << "channel " << k;
                EXPECT_LE(std::abs(s(frames - 1)), 64) << "channel " << k;
            }
        }
    }
}

// All regular files under a folder, relative to it, in order.
std::vector<std::string> FilesUnder(const fs::path& root) {
    std::vector<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file()) out.push_back(fs::relative(e.path(), root).generic_string());
    std::sort(out.begin(), out.end());
    return out;
}

std::string Contents(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(DataGenerator, MakesTheSameBytesAgainAndLeavesOtherFilesAlone) {
    const fs::path generator = VELKARO_DATAGEN_FILE;
    ASSERT_TRUE(fs::exists(generator));
    const fs::path scratch =
        fs::temp_directory_path() / ("velkaro_datagen_test_" + std::to_string(::getpid()));
    fs::remove_all(scratch);
    fs::create_directories(scratch / "data");
    // A save file in the folder must survive the generator.
    { std::ofstream(scratch / "data/data.dat", std::ios::binary) << "progress"; }
    // Built by appending: GCC 12 at -O3 misreads the chain of + on these strings as overlapping copies.
    std::string command = "\"";
    command.append(generator.string()).append("\" \"");
    command.append((scratch / "data").string()).append("\" \"").append(VELKARO_SOURCE_DIR "/po");
    command.append("\" > /dev/null");
    ASSERT_EQ(std::system(command.c_str()), 0);

    EXPECT_EQ(Contents(scratch / "data/data.dat"), "progress");
    EXPECT_TRUE(fs::is_regular_file(scratch / "contact_sheet.png"));
    std::vector<std::string> made = FilesUnder(scratch / "data");
    made.erase(std::remove(made.begin(), made.end(), "data.dat"), made.end());
    EXPECT_GT(made.size(), 50u);
    int differ = 0;
    for (const std::string& f : made)
        if (Contents(scratch / "data" / f) != Contents(fs::path("data") / f)) {
            ADD_FAILURE() << f << " differs from the build's copy";
            if (++differ > 5) break;
        }
    fs::remove_all(scratch);
}

} // namespace
