// The device: batching and counters on the null backend; clearing, blending, depth, the texture
// transform, lighting and mesh geometry in pixels on the offscreen GL backend.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/graphics/device.h"
#include "platform/graphics/mesh.h"
#include "platform/graphics/texture.h"
#include "platform/graphics/internal/texture_impl.h"
#include "tests/gfx_fixture.h"

namespace {

// A quad of the effects' kind: corners top-left, top-right, bottom-right, bottom-left.
struct Quad {
    // The four corners are stored in fan order, so two triangles, 0-1-2 and 0-2-3, cover the quad.
    // A vertex is three floats, a packed colour and two texture coordinates, 24 bytes in all, and
    // this is the stride that the draw calls pass.
    D3DVERTEX_XYZ_DIFFUSE_TEX1 v[4];
};

// (x0, y0) is the corner with texture coordinate (0, 0). In clip space y points up, so a caller
// that wants the picture upright passes the larger y first: MakeQuad(-1, 1, 1, -1, ...) fills the
// screen with v running from 0 in the top row to 1 at the bottom.
Quad MakeQuad(float x0, float y0, float x1, float y1, float z, D3DCOLOR color) {
    return {{{x0, y0, z, color, 0, 0},
             {x1, y0, z, color, 1, 0},
             {x1, y1, z, color, 1, 1},
             {x0, y1, z, color, 0, 1}}};
}

// The vertices are handed over by pointer for this one call. A failed ASSERT in here leaves just
// this helper: the test that called it goes on, with the failure recorded.
void DrawQuad(IDirect3DDevice9* device, const Quad& quad) {
    ASSERT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, quad.v, sizeof(D3DVERTEX_XYZ_DIFFUSE_TEX1)),
              D3D_OK);
}

// D3DX matrices work on row vectors, so the offset ends up in the fourth row. That is why the
// tests write products as "turn * place": the left factor is applied to the vertex first.
D3DXMATRIX Translation(float x, float y, float z) {
    D3DXMATRIX m;
    D3DXMatrixTranslation(&m, x, y, z);
    return m;
}

// Each test gets a device of its own, so counters, cached state and draw records start fresh and
// one test's state cannot change the number of draws another one expects.
class NullDeviceTest : public ::testing::Test {
protected:
    void SetUp() override { device = CreateNullDevice(); }
    void TearDown() override { device->Release(); }
    // Closes the frame that the test opened with BeginScene and returns that frame's numbers. The
    // counters are read after Present and cover one frame, not the device's life: a second frame
    // that repeats the first one's state reports 0 state changes.
    D3DDeviceCounters Frame() {
        device->EndScene();
        device->Present(nullptr, nullptr, nullptr, nullptr);
        return device->FrameCounters();
    }
    IDirect3DDevice9* device = nullptr;
};

// One draw for 4000 different world matrices is possible only if a new world matrix does not end a
// batch. The texture and the depth-write state are set again before every quad as well, and since
// their values stay the same they must not end it either.
TEST_F(NullDeviceTest, FourThousandQuadsWithTheirOwnWorldMatricesBecomeOneDraw) {
    device->BeginScene();
    Quad quad = MakeQuad(-1, 1, 1, -1, 0, 0x80FFFFFF);
    for (int i = 0; i < 4000; ++i) {
        D3DXMATRIX world = Translation(float(i), 0, 0);
        device->SetTransform(D3DTS_WORLD, &world);
        device->SetTexture(0, nullptr);
        device->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
        DrawQuad(device, quad);
    }
    D3DDeviceCounters counters = Frame();
    EXPECT_EQ(counters.primitivesUP, 4000u);
    EXPECT_LE(counters.glDraws, 10u);
    EXPECT_EQ(counters.glDraws, 1u);
}

// Ten quads are drawn per case, with one change made before each of them. The expected count is
// therefore either 1, when the change leaves the batch open, or 10, when each quad differs from
// its neighbour in something the whole batch has to share.
TEST_F(NullDeviceTest, BatchesSplitOnlyWhereTheKeyOrTheCameraChanges) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas in the table capture nothing;
        // whatever they need comes in through the device and the quad's index.
        void (*between)(IDirect3DDevice9*, int i);
        unsigned draws;
    };
    const Case cases[] = {
        {"nothing changes", [](IDirect3DDevice9*, int) {}, 1},
        {"blend toggles every quad",
         [](IDirect3DDevice9* d, int i) {
             // Odd quads get ONE and even quads INVSRCALPHA, so no two neighbours agree and
             // nothing can be merged, although just two different states are in use.
             d->SetRenderState(D3DRS_DESTBLEND, i % 2 ? D3DBLEND_ONE : D3DBLEND_INVSRCALPHA);
         },
         10},
        {"same value set again", [](IDirect3DDevice9* d, int) { d->SetRenderState(D3DRS_LIGHTING, FALSE); },
         1},
        {"view changes every quad",
         [](IDirect3DDevice9* d, int i) {
             // Quad i moves the view by i along z, so all ten views differ. The whole batch is
             // drawn with one camera, so the quads collected so far have to go out before a new
             // view takes effect.
             D3DXMATRIX view = Translation(0, 0, float(i));
             d->SetTransform(D3DTS_VIEW, &view);
         },
         10},
        {"texture matrix changes (applied on the CPU)",
         [](IDirect3DDevice9* d, int i) {
             D3DXMATRIX t;
             D3DXMatrixIdentity(&t);
             // With two texture coordinates the third row of the matrix is the offset, so _32
             // shifts v: quad 3 gets a shift of 0.3. Ten different shifts still give one draw,
             // because the coordinates are already transformed when they enter the batch.
             t._32 = float(i) / 10;
             d->SetTextureStageState(0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT2);
             d->SetTransform(D3DTS_TEXTURE0, &t);
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A device per case keeps the blend state, view or texture matrix left by one case from
        // reaching the next. The fixture's own device stays idle in this test.
        IDirect3DDevice9* d = CreateNullDevice();
        // Lighting goes off before the first quad, so that the case which sets the same value
        // again really repeats a value the device already holds.
        d->SetRenderState(D3DRS_LIGHTING, FALSE);
        d->BeginScene();
        for (int i = 0; i < 10; ++i) {
            c.between(d, i);
            DrawQuad(d, MakeQuad(0, 0, 1, 1, 0, 0xFFFFFFFF));
        }
        d->EndScene();
        d->Present(nullptr, nullptr, nullptr, nullptr);
        EXPECT_EQ(d->FrameCounters().glDraws, c.draws);
        d->Release();
    }
}

TEST_F(NullDeviceTest, StateReachesTheBackendOnlyWhenItDiffersFromWhatItHas) {
    device->BeginScene();
    DrawQuad(device, MakeQuad(0, 0, 1, 1, 0, 0xFFFFFFFF));
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
    DrawQuad(device, MakeQuad(0, 0, 1, 1, 0, 0xFFFFFFFF));
    // Going back to the first blend value counts as a change again, because the comparison is with
    // what the backend was given last and not with the initial state. The frame also ends on the
    // value it began with, which lets the next frame draw without any change.
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    DrawQuad(device, MakeQuad(0, 0, 1, 1, 0, 0xFFFFFFFF));
    D3DDeviceCounters first = Frame();
    // First frame: the initial state and texture, then two blend changes.
    EXPECT_EQ(first.glDraws, 3u);
    EXPECT_EQ(first.stateChanges, 4u);
    device->BeginScene();
    DrawQuad(device, MakeQuad(0, 0, 1, 1, 0, 0xFFFFFFFF));
    EXPECT_EQ(Frame().stateChanges, 0u) << "the cache still holds the last frame's state";
}

// The records are taken in the middle of the scene, without EndScene or Present, and must already
// hold both draws in the order they were made.
TEST_F(NullDeviceTest, RecordsEachDrawWithItsWorldAndTexture) {
    device->BeginScene();
    D3DXMATRIX world = Translation(1, 2, 3);
    device->SetTransform(D3DTS_WORLD, &world);
    DrawQuad(device, MakeQuad(0, 0, 1, 1, 0, 0xFFFFFFFF));
    MeshGeometry geometry;
    geometry.vertices = {{0, 0, 0, 0, 1, 0, 0, 0}, {1, 0, 0, 0, 1, 0, 1, 0}, {0, 0, 1, 0, 1, 0, 0, 1}};
    geometry.indices = {0, 1, 2};
    device->DrawGeometry(geometry, 0, 3);
    std::vector<NullDrawRecord> records = TakeNullDrawRecords(device);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].source, NullDrawRecord::PRIMITIVE_UP);
    // The unit of count depends on the source: a quad is recorded as 2 primitives, while the mesh
    // triangle is recorded as its 3 indices.
    EXPECT_EQ(records[0].count, 2u);
    EXPECT_EQ(records[0].world, world);
    EXPECT_EQ(records[1].source, NullDrawRecord::GEOMETRY);
    EXPECT_EQ(records[1].count, 3u);
    // Taking the records also empties the list, so a second call sees just what was drawn in
    // between, here nothing.
    EXPECT_TRUE(TakeNullDrawRecords(device).empty());
    // Forgetting drops the device's buffers for this geometry and clears the pointer to them. It
    // has to happen while both the geometry and the device still exist, hence before TearDown
    // releases the device.
    device->ForgetGeometry(geometry);
    EXPECT_EQ(geometry.deviceData, nullptr);
}

TEST_F(NullDeviceTest, GeometryUploadsOncePerVersionAndCopiesGetTheirOwnBuffers) {
    MeshGeometry geometry;
    geometry.vertices = {{0, 0, 0, 0, 1, 0, 0, 0}, {1, 0, 0, 0, 1, 0, 1, 0}, {0, 0, 1, 0, 1, 0, 0, 1}};
    geometry.indices = {0, 1, 2};
    device->BeginScene();
    device->DrawGeometry(geometry, 0, 3);
    device->DrawGeometry(geometry, 0, 3);
    // Two draws of unchanged geometry share the buffers made by the first one.
    EXPECT_EQ(Frame().uploads, 1u);
    // Whoever edits the vertices or indices has to raise the version; this is how the device
    // learns that the uploaded buffers are out of date.
    geometry.version++;
    MeshGeometry copy = geometry; // carries the original's deviceData along
    device->BeginScene();
    device->DrawGeometry(geometry, 0, 3);
    device->DrawGeometry(copy, 0, 3);
    D3DDeviceCounters counters = Frame();
    // One upload is for the raised version of the original. The other is for the copy, which must
    // not draw from buffers belonging to another object even though it arrives with their pointer
    // and the same version number.
    EXPECT_EQ(counters.uploads, 2u);
    EXPECT_EQ(counters.meshSubsets, 2u);
    EXPECT_NE(copy.deviceData, geometry.deviceData);
    // Original and copy now hold separate device data, so each has to be forgotten on its own.
    device->ForgetGeometry(copy);
    device->ForgetGeometry(geometry);
    device->ForgetGeometry(geometry); // twice is harmless
}

// Each call has exactly one bad argument and is otherwise valid: a stride of 16 instead of 24, no
// vertices, or zero primitives. Each must be refused by return value. The null backend draws no
// pixels, so reading them back reports failure too.
TEST_F(NullDeviceTest, RejectsWhatItCannotDraw) {
    Quad quad = MakeQuad(0, 0, 1, 1, 0, 0xFFFFFFFF);
    EXPECT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, quad.v, 16), D3DERR_INVALIDCALL);
    EXPECT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, nullptr, 24), D3DERR_INVALIDCALL);
    EXPECT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 0, quad.v, 24), D3DERR_INVALIDCALL);
    std::vector<std::uint32_t> pixels;
    EXPECT_FALSE(device->ReadBackBuffer(pixels));
}

TEST_F(NullDeviceTest, RenderStatesReadBackAsSet) {
    const std::pair<D3DRENDERSTATETYPE, DWORD> states[] = {
        {D3DRS_ZENABLE, FALSE},
        {D3DRS_ZWRITEENABLE, FALSE},
        {D3DRS_SRCBLEND, D3DBLEND_SRCALPHA},
        {D3DRS_DESTBLEND, D3DBLEND_ONE},
        {D3DRS_CULLMODE, D3DCULL_NONE},
        {D3DRS_ALPHABLENDENABLE, TRUE},
        {D3DRS_LIGHTING, FALSE},
        {D3DRS_NORMALIZENORMALS, TRUE},
        {D3DRS_SPECULARENABLE, TRUE},
        {D3DRS_DIFFUSEMATERIALSOURCE, D3DMCS_MATERIAL},
        {D3DRS_AMBIENT, 0x00203040},
    };
    for (auto [state, value] : states) {
        ASSERT_EQ(device->SetRenderState(state, value), D3D_OK);
        // The starting value matches none of the values in the table, so a GetRenderState that
        // left its output untouched would fail the comparison instead of passing by luck.
        DWORD read = 0xDEAD;
        device->GetRenderState(state, &read);
        EXPECT_EQ(read, value) << "state " << state;
    }
}

// --- pixels on the GL backend ---

class GlDeviceTest : public OffscreenDeviceTest {
protected:
    // Clip space straight to the screen: view and projection identity, so x, y in −1…1, z in 0…1.
    void UseClipSpace() {
        // All three matrices are replaced, because a camera set earlier would otherwise still
        // apply. Lighting, blending, depth and texture state stay as the test has set them.
        D3DXMATRIX identity;
        D3DXMatrixIdentity(&identity);
        device->SetTransform(D3DTS_WORLD, &identity);
        device->SetTransform(D3DTS_VIEW, &identity);
        device->SetTransform(D3DTS_PROJECTION, &identity);
    }
};

TEST_F(GlDeviceTest, ClearGivesOpaqueBlue) {
    ClearBlue();
    Finish();
    // Pixels are packed as alpha, red, green, blue from the top byte down, so 0xFF0000FF is opaque
    // blue. The two corners checked are the first and last pixel of the 640 by 480 picture.
    EXPECT_EQ(At(0, 0), 0xFF0000FFu);
    EXPECT_EQ(At(639, 479), 0xFF0000FFu);
    EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
}

TEST_F(GlDeviceTest, VertexColourAlphaBlendingAndAdditiveBlending) {
    ClearBlue();
    UseClipSpace();
    // Left half: red at alpha 128 over blue. Right half: additive red at full alpha.
    DrawQuad(device, MakeQuad(-1, 1, 0, -1, 0.5f, 0x80FF0000));
    // With DESTBLEND at ONE the background is kept in full and the source is added to it: full red
    // plus full blue gives magenta, 0xFFFF00FF.
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
    DrawQuad(device, MakeQuad(0, 1, 1, -1, 0.5f, 0xFFFF0000));
    Finish();
    // Alpha 0x80 is 128/255, about 0.502. Red becomes 255 * 0.502 = 128 and the blue behind it 255
    // * 0.498 = 127; the tolerance of 1 leaves room for rounding.
    EXPECT_NEAR(Red(At(100, 240)), 128, 1);
    EXPECT_NEAR(Blue(At(100, 240)), 127, 1);
    EXPECT_EQ(At(500, 240), 0xFFFF00FFu);
}

// Fully transparent corners blend to nothing, but a triangle with one opaque corner still shows, and a
// transparent quad that writes depth still hides what is drawn behind it later.
TEST_F(GlDeviceTest, TransparentTrianglesLeaveTheColourButNotTheirDepth) {
    ClearBlue();
    UseClipSpace();
    // In the first half of the test the quads write no depth, so it is about colour alone. Depth
    // writing comes back on before the second half, which depends on it.
    device->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
    Quad clear = MakeQuad(-1, 1, 0, -1, 0.5f, 0x00FF0000);
    Quad cornerLit = MakeQuad(0, 1, 1, -1, 0.5f, 0x00FF0000);
    cornerLit.v[1].color = 0xFFFF0000; // top right: only the first triangle of the fan has it
    DrawQuad(device, clear);
    DrawQuad(device, cornerLit);
    device->SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
    Finish();
    EXPECT_EQ(At(100, 240), 0xFF0000FFu);
    // Close to the lit corner: the interpolated alpha there is about 0.95, which leaves red near
    // 242.
    EXPECT_GT(Red(At(630, 10)), 200);
    // This pixel lies near the bottom left of the right-hand quad, inside the second triangle of
    // the fan (corners 0, 2 and 3), whose corners are all fully transparent, so the blue must be
    // unchanged.
    EXPECT_EQ(At(330, 470), 0xFF0000FFu);

    ClearBlue();
    UseClipSpace();
    // This quad is invisible but nearer. Leaving it out altogether because its alpha is 0 would
    // let the green quad behind it show in the top half.
    DrawQuad(device, MakeQuad(-1, 1, 1, 0, 0.2f, 0x00FF0000));
    DrawQuad(device, MakeQuad(-1, 1, 1, -1, 0.8f, 0xFF00FF00));
    Finish();
    EXPECT_EQ(At(320, 100), 0xFF0000FFu);
    EXPECT_EQ(At(320, 400), 0xFF00FF00u);
}

// Clip space has y pointing up while picture rows count down, so the quad from y 1 to 0 must land
// in rows 0 to 239. Row 100 tests the overlap of both quads and row 400 the far quad alone.
TEST_F(GlDeviceTest, YRunsDownAndDepthHidesWhatIsBehind) {
    ClearBlue();
    UseClipSpace();
    // A near green quad over the top half, then a far red quad over everything: the top stays green.
    DrawQuad(device, MakeQuad(-1, 1, 1, 0, 0.2f, 0xFF00FF00));
    DrawQuad(device, MakeQuad(-1, 1, 1, -1, 0.8f, 0xFFFF0000));
    Finish();
    EXPECT_EQ(At(320, 100), 0xFF00FF00u);
    EXPECT_EQ(At(320, 400), 0xFFFF0000u);
}

TEST_F(GlDeviceTest, TextureModulatesAndScrollsWithTheTextureMatrix) {
    FixtureFolder folder;
    // Top half white, bottom half green: a shift of v by 0.5 swaps them.
    std::string file = folder.Picture("halves.png", 2, 2, {0xFFFFFFFF, 0xFFFFFFFF, 0xFF00FF00, 0xFF00FF00});
    IDirect3DTexture9* texture = nullptr;
    ASSERT_EQ(D3DXCreateTextureFromFileA(device, file.c_str(), &texture), D3D_OK);
    // Point filtering without mipmaps keeps each half of the 2 by 2 picture in its pure colour, so
    // the results can be compared exactly.
    device->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_POINT);
    device->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_POINT);
    device->SetSamplerState(0, D3DSAMP_MIPFILTER, D3DTEXF_NONE);
    for (bool scrolled : {false, true}) {
        SCOPED_TRACE(scrolled ? "scrolled" : "plain");
        ClearBlue();
        UseClipSpace();
        D3DXMATRIX t;
        D3DXMatrixIdentity(&t);
        t._32 = 0.5f;
        // The shifted matrix is set in both passes and just this flag differs. The plain pass
        // therefore also shows that the matrix has no effect while the transform is disabled.
        device->SetTextureStageState(0, D3DTSS_TEXTURETRANSFORMFLAGS,
                                     scrolled ? D3DTTFF_COUNT2 : D3DTTFF_DISABLE);
        device->SetTransform(D3DTS_TEXTURE0, &t);
        device->SetTexture(0, texture);
        DrawQuad(device, MakeQuad(-1, 1, 1, -1, 0.5f, 0xFFFF00FF)); // magenta modulates
        Finish();
        // White times magenta gives magenta and green times magenta gives black. At row 100, v is
        // about 0.21, in the white half; shifted it is 0.71, in the green half. At row 400 the
        // shifted v is about 1.33, which wraps round to 0.33 and reads white.
        EXPECT_EQ(At(320, 100), scrolled ? 0xFF000000u : 0xFFFF00FFu);
        EXPECT_EQ(At(320, 400), scrolled ? 0xFFFF00FFu : 0xFF000000u);
    }
    // The last pass leaves the transform enabled, so it is switched off here to keep the shift out
    // of later draws.
    device->SetTextureStageState(0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_DISABLE);
    texture->Release();
}

// Smoke puffs as the effects draw them, each quad with its own turned and placed world matrix, blended
// over each other: merged into one GL draw they give the very picture that drawing each alone gives
// (here every other quad binds a second copy of the same picture, which ends the batch at every quad).
TEST_F(GlDeviceTest, BatchedQuadsDrawTheSamePictureAsQuadsDrawnOneByOne) {
    // The path is relative, so the test has to run in a folder that contains data/.
    const char* puff = "./data/image/Battle/Effect/WhiteSmoke.png";
    IDirect3DTexture9* textures[2] = {};
    for (IDirect3DTexture9*& t : textures)
        ASSERT_EQ(D3DXCreateTextureFromFileExA(device, puff, 256, 256, 1, 0, D3DFMT_UNKNOWN, D3DPOOL_MANAGED,
                                               D3DX_FILTER_NONE, D3DX_DEFAULT, 0, nullptr, nullptr, &t),
                  D3D_OK);
    D3DXMATRIX view, projection;
    D3DXVECTOR3 eye{0, 3, -12}, at{0, 1, 0}, up{0, 1, 0};
    D3DXMatrixLookAtLH(&view, &eye, &at, &up);
    D3DXMatrixPerspectiveFovLH(&projection, 60 * 0.017453292f, 4.0f / 3.0f, 0.2f, 2000);
    std::vector<std::uint32_t> pictures[2];
    // Pass 0 uses one texture for all quads and must merge them into a single draw. Pass 1
    // alternates between the two equal textures, which forces 200 draws of the same content.
    for (int alone = 0; alone < 2; ++alone) {
        ClearBlue();
        device->SetTransform(D3DTS_VIEW, &view);
        device->SetTransform(D3DTS_PROJECTION, &projection);
        // Without depth writes the overlapping puffs blend over each other in the order they are
        // drawn, so a batch that reordered its quads would change the picture.
        device->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
        for (int i = 0; i < 200; ++i) {
            D3DXMATRIX turn, place, world;
            D3DXMatrixRotationYawPitchRoll(&turn, 0.03f * float(i), -0.01f * float(i % 17), 0);
            D3DXMatrixTranslation(&place, float(i % 20) * 0.6f - 6, float(i / 20) * 0.4f, float(i % 7) - 3);
            // Each quad is turned about its own centre and then moved to its place. For i = 25 the
            // place is x = 5 * 0.6 - 6 = -3, y = 1 * 0.4 = 0.4 and z = 4 - 3 = 1, with a half size
            // h of 1.0 and an alpha of 65.
            world = turn * place;
            float h = 0.5f + 0.02f * float(i % 30);
            Quad quad = MakeQuad(-h, h, h, -h, 0, (D3DCOLOR(40 + i % 200) << 24) | 0xC8C8C8);
            device->SetTexture(0, textures[alone ? i % 2 : 0]);
            device->SetTransform(D3DTS_WORLD, &world);
            DrawQuad(device, quad);
        }
        device->SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
        Finish();
        device->Present(nullptr, nullptr, nullptr, nullptr);
        EXPECT_EQ(device->FrameCounters().glDraws, alone ? 200u : 1u);
        pictures[alone] = pixels;
    }
    int differing = 0;
    for (std::size_t p = 0; p < pictures[0].size(); ++p) differing += pictures[0][p] != pictures[1][p];
    // No tolerance is given: vertices transformed for the batch must produce the same pixels, bit
    // for bit, as quads sent singly.
    EXPECT_EQ(differing, 0);
    // Two empty pictures would be equal as well, so this rules out a pass in which nothing was
    // drawn.
    EXPECT_NE(pictures[0][240 * 640 + 320], 0xFF0000FFu) << "the puffs cover the middle of the picture";
    for (IDirect3DTexture9* t : textures) t->Release();
}

// The clouds' way of thickening: each puff drawn three times over, one pass after the other. Drawn as one
// pass each, the puffs give the picture the passes give to within the rounding of the passes, a level or
// so for each puff a pixel lies under, four here at most; with depth written, where the later passes would meet the first one's depth, the passes are
// drawn as they come and the picture is the same exactly. The reference draws each pass with the other
// of two copies of the picture, which ends the batch at every pass.
TEST_F(GlDeviceTest, PassesOverTheSameQuadDrawnAsOneGiveTheirPictureWithinAFewLevels) {
    const char* puff = "./data/image/Battle/Effect/smokeup.png";
    IDirect3DTexture9* textures[2] = {};
    for (IDirect3DTexture9*& t : textures) ASSERT_EQ(D3DXCreateTextureFromFileA(device, puff, &t), D3D_OK);
    D3DXMATRIX view, projection;
    D3DXVECTOR3 eye{0, 1, -8}, at{0, 1, 0}, up{0, 1, 0};
    D3DXMatrixLookAtLH(&view, &eye, &at, &up);
    D3DXMatrixPerspectiveFovLH(&projection, 60 * 0.017453292f, 4.0f / 3.0f, 0.2f, 2000);
    for (BOOL depthWrite : {FALSE, TRUE}) {
        SCOPED_TRACE(depthWrite ? "depth written" : "depth not written");
        std::vector<std::uint32_t> pictures[2];
        D3DDeviceCounters counters[2];
        for (int passByPass = 0; passByPass < 2; ++passByPass) {
            ClearBlue();
            device->SetTransform(D3DTS_VIEW, &view);
            device->SetTransform(D3DTS_PROJECTION, &projection);
            device->SetRenderState(D3DRS_ZWRITEENABLE, depthWrite);
            for (int i = 0; i < 6; ++i) {
                D3DXMATRIX world = Translation(float(i) * 1.2f - 3, float(i % 2), float(i % 3));
                Quad quad = MakeQuad(-1.5f, 1.5f, 1.5f, -1.5f, 0, (D3DCOLOR(120 + 25 * i) << 24) | 0xE0D0C0);
                device->SetTransform(D3DTS_WORLD, &world);
                for (int pass = 0; pass < 3; ++pass) {
                    device->SetTexture(0, textures[passByPass ? pass % 2 : 0]);
                    DrawQuad(device, quad);
                }
            }
            device->SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
            Finish();
            device->Present(nullptr, nullptr, nullptr, nullptr);
            pictures[passByPass] = pixels;
            counters[passByPass] = device->FrameCounters();
        }
        EXPECT_EQ(counters[0].glDraws, 1u);
        EXPECT_EQ(counters[0].triangles, counters[1].triangles);
        int differing = 0, largest = 0;
        for (std::size_t p = 0; p < pictures[0].size(); ++p) {
            std::uint32_t a = pictures[0][p], b = pictures[1][p];
            differing += a != b;
            largest = std::max({largest, std::abs(Red(a) - Red(b)), std::abs(Green(a) - Green(b)),
                                std::abs(Blue(a) - Blue(b))});
        }
        EXPECT_LE(largest, depthWrite ? 0 : 4) << differing << " pixels differ";
        EXPECT_NE(pictures[0][240 * 640 + 320], 0xFF0000FFu) << "the puffs cover the middle of the picture";
    }
    for (IDirect3DTexture9* t : textures) t->Release();
}

// A unit square in the xy plane at z = 0 with its normal along −z, as a mesh.
MeshGeometry FacingSquare() {
    // Each vertex is position, normal and texture coordinates. The corners run bottom left, top
    // left, top right, bottom right, which is clockwise for a viewer on the -z side and so
    // front-facing in Direct3D. The corners reach from -1 to 1, so under UseClipSpace the square
    // fills the screen. Callers that draw it must forget it before it goes out of scope.
    MeshGeometry g;
    g.vertices = {{-1, -1, 0, 0, 0, -1, 0, 1},
                  {-1, 1, 0, 0, 0, -1, 0, 0},
                  {1, 1, 0, 0, 0, -1, 1, 0},
                  {1, -1, 0, 0, 0, -1, 1, 1}};
    g.indices = {0, 1, 2, 0, 2, 3};
    return g;
}

TEST_F(GlDeviceTest, LitMeshFacingTheLightIsBrighterThanOneEdgeOn) {
    // Value initialisation leaves the light without an ambient part, so brightness comes from the
    // diffuse term and the material's emissive part.
    D3DLIGHT9 light{};
    light.Type = D3DLIGHT_DIRECTIONAL;
    light.Diffuse = {1, 1, 1, 0};
    light.Specular = {1, 1, 1, 0};
    light.Direction = {0, 0, 1}; // shining along +z, onto a face whose normal is −z
    device->SetLight(0, &light);
    device->LightEnable(0, TRUE);
    D3DMATERIAL9 material{};
    material.Diffuse = {0.8f, 0.8f, 0.8f, 1};
    material.Ambient = material.Diffuse;
    material.Emissive = {0.1f, 0.1f, 0.1f, 0};
    device->SetMaterial(&material);

    MeshGeometry square = FacingSquare();
    D3DXMATRIX view, projection, facing, edgeOn;
    D3DXVECTOR3 eye{0, 0, -5}, at{0, 0, 0}, up{0, 1, 0};
    D3DXMatrixLookAtLH(&view, &eye, &at, &up);
    D3DXMatrixPerspectiveFovLH(&projection, D3DXToRadian(60), 4.0f / 3.0f, 0.2f, 2000);
    D3DXMatrixTranslation(&facing, -1.5f, 0, 0);
    // Turned 85° about y: nearly edge-on to the light, yet still visible from the camera.
    D3DXMATRIX turn, shift;
    D3DXMatrixRotationY(&turn, D3DXToRadian(85));
    D3DXMatrixTranslation(&shift, 1.5f, 0, 0);
    // Turned at the origin first and moved afterwards; the other order would swing the square
    // round the y axis, away from the column that is sampled below.
    edgeOn = turn * shift;

    ClearBlue();
    device->SetTransform(D3DTS_VIEW, &view);
    device->SetTransform(D3DTS_PROJECTION, &projection);
    device->SetRenderState(D3DRS_LIGHTING, TRUE);
    device->SetRenderState(D3DRS_NORMALIZENORMALS, TRUE);
    device->SetTexture(0, nullptr);
    device->SetTransform(D3DTS_WORLD, &facing);
    device->DrawGeometry(square, 0, 6);
    device->SetTransform(D3DTS_WORLD, &edgeOn);
    device->DrawGeometry(square, 0, 6);
    device->SetRenderState(D3DRS_LIGHTING, FALSE);
    Finish();
    // A 60 degree view gives 240 / tan 30° = 416 pixels per unit at distance 1. At distance 5, an
    // offset of 1.5 is about 125 pixels from the middle. The turned square is a narrow strip
    // there, roughly 98 to 165 pixels right of centre, so its sample point has little room to
    // move.
    int lit = Red(At(320 - 110, 240)), grazing = Red(At(320 + 125, 240));
    // Expected is (0.8 + 0.1) * 255, about 229. For the turned square cos 85° is 0.087, which
    // gives (0.8 * 0.087 + 0.1) * 255, about 43, between the two bounds that follow.
    EXPECT_GE(lit, 200) << "0.8 diffuse + 0.1 emissive, facing the light";
    EXPECT_GT(grazing, 20) << "emissive keeps the far side from black";
    EXPECT_LT(grazing, 80) << "cos 85° of the light";
    EXPECT_EQ(Blue(At(320, 20)), 255) << "background untouched";
    device->ForgetGeometry(square);
}

// Each lighting switch changes the picture as fixed function does, also when the draws before it had
// the switch the other way (every draw here follows one that differs in a switch).
TEST_F(GlDeviceTest, LitMeshFollowsEveryLightingSwitchFromDrawToDraw) {
    D3DLIGHT9 light{};
    light.Type = D3DLIGHT_DIRECTIONAL;
    light.Diffuse = {1, 1, 1, 0};
    light.Specular = {1, 1, 1, 0};
    light.Direction = {0, 0, 1}; // straight onto the square, from the camera's side
    device->SetLight(0, &light);
    D3DMATERIAL9 material{};
    material.Diffuse = {0.3f, 0.3f, 0.3f, 1};
    material.Emissive = {0.1f, 0.1f, 0.1f, 0};
    material.Specular = {0.25f, 0.25f, 0.25f, 0};

    // The highlight is evaluated at the corners (±1, ±1, 0), 5 in front of the eye, and is the same at all
    // four: the half vector between the light and the direction to the eye.
    const float toEye[3] = {-1 / std::sqrt(27.0f), -1 / std::sqrt(27.0f), -5 / std::sqrt(27.0f)};
    const float half[3] = {toEye[0], toEye[1], toEye[2] - 1};
    const float nDotH = -half[2] / std::sqrt(half[0] * half[0] + half[1] * half[1] + half[2] * half[2]);
    const float highlight = 0.25f * std::pow(nDotH, 10.0f);
    struct Case {
        const char* name;
        bool lightOn, normalize;
        float scale; // of the world: the normal matrix scales normals by its inverse
        DWORD diffuseSource;
        float power, red;
    } cases[] = {
        {"light on", true, true, 1, D3DMCS_MATERIAL, 0, 0.1f + 0.3f},
        {"light off: emissive alone", false, true, 1, D3DMCS_MATERIAL, 0, 0.1f},
        {"grown world, normals normalised", true, true, 2, D3DMCS_MATERIAL, 0, 0.1f + 0.3f},
        {"grown world, normals left short", true, false, 2, D3DMCS_MATERIAL, 0, 0.1f + 0.3f * 0.5f},
        {"diffuse from the (white) vertex", true, true, 1, D3DMCS_COLOR1, 0, 1.0f},
        {"highlight of power 10", true, true, 1, D3DMCS_MATERIAL, 10, 0.1f + 0.3f + highlight},
        {"light off with a power set: no highlight", false, true, 1, D3DMCS_MATERIAL, 10, 0.1f},
        {"light on again", true, true, 1, D3DMCS_MATERIAL, 0, 0.1f + 0.3f},
    };
    MeshGeometry square = FacingSquare();
    D3DXMATRIX view, projection;
    D3DXVECTOR3 eye{0, 0, -5}, at{0, 0, 0}, up{0, 1, 0};
    D3DXMatrixLookAtLH(&view, &eye, &at, &up);
    D3DXMatrixPerspectiveFovLH(&projection, D3DXToRadian(60), 4.0f / 3.0f, 0.2f, 2000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        device->LightEnable(0, c.lightOn);
        material.Power = c.power;
        device->SetMaterial(&material);
        D3DXMATRIX world;
        D3DXMatrixScaling(&world, c.scale, c.scale, c.scale);
        ClearBlue();
        device->SetTransform(D3DTS_VIEW, &view);
        device->SetTransform(D3DTS_PROJECTION, &projection);
        device->SetTransform(D3DTS_WORLD, &world);
        device->SetRenderState(D3DRS_LIGHTING, TRUE);
        device->SetRenderState(D3DRS_NORMALIZENORMALS, c.normalize);
        device->SetRenderState(D3DRS_DIFFUSEMATERIALSOURCE, c.diffuseSource);
        device->SetTexture(0, nullptr);
        device->DrawGeometry(square, 0, 6);
        device->SetRenderState(D3DRS_LIGHTING, FALSE);
        Finish();
        EXPECT_NEAR(Red(At(320, 240)), std::lround(255 * std::min(c.red, 1.0f)), 2);
    }
    device->SetRenderState(D3DRS_DIFFUSEMATERIALSOURCE, D3DMCS_MATERIAL);
    device->ForgetGeometry(square);
}

TEST_F(GlDeviceTest, UnlitMeshIsWhiteTimesItsTexture) {
    MeshGeometry square = FacingSquare();
    ClearBlue();
    UseClipSpace();
    device->SetRenderState(D3DRS_LIGHTING, FALSE);
    // With no texture bound, the texture factor counts as white, and mesh vertices carry no colour
    // of their own, so the result is pure white.
    device->SetTexture(0, nullptr);
    device->DrawGeometry(square, 0, 6);
    Finish();
    EXPECT_EQ(At(320, 240), 0xFFFFFFFFu);
    device->ForgetGeometry(square);
}

TEST_F(GlDeviceTest, ResetKeepsTexturesAndGeometryWorking) {
    FixtureFolder folder;
    std::string file = folder.Picture("red.png", 1, 1, {0xFFFF0000});
    IDirect3DTexture9* texture = nullptr;
    ASSERT_EQ(D3DXCreateTextureFromFileA(device, file.c_str(), &texture), D3D_OK);
    D3DPRESENT_PARAMETERS params{};
    params.BackBufferWidth = 640;
    params.BackBufferHeight = 480;
    params.Windowed = TRUE;
    // The texture was created before the reset and is bound after it without being loaded again,
    // so its picture has to outlive the reset.
    ASSERT_EQ(device->Reset(&params), D3D_OK);
    MeshGeometry square = FacingSquare();
    ClearBlue();
    UseClipSpace();
    device->SetTexture(0, texture);
    device->DrawGeometry(square, 0, 6);
    Finish();
    EXPECT_EQ(At(320, 240), 0xFFFF0000u);
    device->ForgetGeometry(square);
    texture->Release();
}

// A picture loaded again after its texture went draws as its file is: the copy kept of a released
// texture serves the next load of that picture without an upload, but never one that was drawn into.
TEST_F(GlDeviceTest, PictureLoadedAgainDrawsAsItsFileEvenAfterAnEarlierTextureWasChanged) {
    FixtureFolder folder;
    std::string file = folder.Picture("red.png", 1, 1, {0xFFFF0000});
    MeshGeometry square = FacingSquare();
    // Draws one whole frame with the given texture and returns its middle pixel. Present is part
    // of it so that FrameCounters afterwards describes exactly this frame.
    auto drawn = [&](IDirect3DTexture9* texture) {
        ClearBlue();
        UseClipSpace();
        device->SetTexture(0, texture);
        device->DrawGeometry(square, 0, 6);
        Finish();
        device->Present(nullptr, nullptr, nullptr, nullptr);
        return At(320, 240);
    };
    IDirect3DTexture9* changed = nullptr;
    ASSERT_EQ(D3DXCreateTextureFromFileA(device, file.c_str(), &changed), D3D_OK);
    auto* impl = static_cast<TextureImpl*>(changed);
    std::fill(impl->MutablePixels().begin(), impl->MutablePixels().end(), 0xFF00FF00u);
    // Writing to the pixels changes the copy in memory; this call names the region that the device
    // has to take over, here the full 1 by 1 picture.
    impl->UpdateRegion(0, 0, 1, 1);
    EXPECT_EQ(drawn(changed), 0xFF00FF00u);
    // From here on the green version must not be handed out for the same file. The first load
    // below checks that, and the second checks that an unchanged copy is reused.
    changed->Release();
    for (const char* load : {"after the changed one", "after a plain one"}) {
        SCOPED_TRACE(load);
        IDirect3DTexture9* again = nullptr;
        ASSERT_EQ(D3DXCreateTextureFromFileA(device, file.c_str(), &again), D3D_OK);
        EXPECT_EQ(drawn(again), 0xFFFF0000u);
        again->Release();
    }
    // These are the counters of the last frame drawn. The square was uploaded in the first frame
    // and is kept until the end of the test, so its buffers add nothing to this count.
    EXPECT_EQ(device->FrameCounters().uploads, 0u) << "the second plain load reuses the first one's copy";
    device->ForgetGeometry(square);
}

} // namespace

// Blending is left out only where it could not change a pixel: a translucent material or texture
// still shows what lies behind.
TEST_F(GlDeviceTest, MeshBlendsWhereMaterialOrTextureIsTranslucent) {
    FixtureFolder folder;
    // Left texel opaque red, right texel fully transparent red.
    std::string file = folder.Picture("half_clear.png", 2, 1, {0xFFFF0000, 0x00FF0000});
    IDirect3DTexture9* texture = nullptr;
    ASSERT_EQ(D3DXCreateTextureFromFileExA(device, file.c_str(), 2, 1, 1, 0, D3DFMT_UNKNOWN, D3DPOOL_MANAGED,
                                           D3DX_DEFAULT, D3DX_DEFAULT, 0, nullptr, nullptr, &texture),
              D3D_OK);
    device->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_POINT);
    device->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_POINT);
    device->SetSamplerState(0, D3DSAMP_MIPFILTER, D3DTEXF_NONE);
    MeshGeometry square = FacingSquare();
    D3DMATERIAL9 material{};
    // Full emissive makes the surface white under any light, and the diffuse colour is black
    // below, so the diffuse entry contributes nothing but its alpha.
    material.Emissive = {1, 1, 1, 0};
    // At alpha 0.5, white over blue gives 128, 128, 255. The textured case is white times opaque
    // red on the left, while the fully transparent texel on the right leaves the blue background.
    struct Case {
        const char* name;
        float materialAlpha;
        bool textured;
        std::uint32_t left, right; // expected pixels at x 160 and 480
    } cases[] = {
        {"opaque material, no texture", 1.0f, false, 0xFFFFFFFF, 0xFFFFFFFF},
        {"half-transparent material", 0.5f, false, 0xFF8080FF, 0xFF8080FF},
        {"opaque material, texture transparent on the right", 1.0f, true, 0xFFFF0000, 0xFF0000FF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        material.Diffuse = {0, 0, 0, c.materialAlpha};
        device->SetMaterial(&material);
        ClearBlue();
        UseClipSpace();
        device->SetRenderState(D3DRS_LIGHTING, TRUE);
        device->SetTexture(0, c.textured ? texture : nullptr);
        device->DrawGeometry(square, 0, 6);
        device->SetRenderState(D3DRS_LIGHTING, FALSE);
        Finish();
        // x 160 and 480 are the middles of the left and right half of the screen, hence of the two
        // texels. Just the three colour channels are compared.
        for (auto [x, want] : {std::pair{160, c.left}, std::pair{480, c.right}}) {
            std::uint32_t got = At(x, 240);
            EXPECT_NEAR(Red(got), Red(want), 1) << x;
            EXPECT_NEAR(Green(got), Green(want), 1) << x;
            EXPECT_NEAR(Blue(got), Blue(want), 1) << x;
        }
    }
    // The texture is unbound before its release, so the device is not left with it as the current
    // one.
    device->SetTexture(0, nullptr);
    device->ForgetGeometry(square);
    texture->Release();
}

// A mesh wholly outside the view volume is not handed to GL; one that reaches into it draws its part.
TEST_F(GlDeviceTest, MeshOutOfViewIsLeftOutAndOneAtTheEdgeStillDraws) {
    MeshGeometry square = FacingSquare();
    D3DXMATRIX view, projection;
    D3DXVECTOR3 eye{0, 0, -5}, at{0, 0, 0}, up{0, 1, 0};
    D3DXMatrixLookAtLH(&view, &eye, &at, &up);
    D3DXMatrixPerspectiveFovLH(&projection, D3DXToRadian(60), 4.0f / 3.0f, 0.2f, 2000);
    struct Case {
        // At the square's distance of 5 the view reaches about 2.89 up and 3.85 to the side.
        // Centred at -4.5 the square spans -5.5 to -3.5, so its right edge is in view. Centred at
        // -60 and scaled by 100 it spans -160 to 40, so a test that ignored the scale in the world
        // matrix would wrongly drop it.
        const char* name;
        float x, y, z, scale;
        bool shows;
    } cases[] = {
        {"ahead", 0, 0, 0, 1, true},
        {"behind the camera", 0, 0, -8, 1, false},
        {"far to the left", -30, 0, 0, 1, false},
        {"above the view", 0, 12, 0, 1, false},
        {"beyond the far plane", 0, 0, 2100, 1, false},
        {"centre outside, edge inside", -4.5f, 0, 0, 1, true},
        {"centre far outside, scaled up to fill the view", -60, 0, 0, 100, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        D3DXMATRIX scale, place, world;
        D3DXMatrixScaling(&scale, c.scale, c.scale, c.scale);
        D3DXMatrixTranslation(&place, c.x, c.y, c.z);
        // Scaling comes first so that it leaves the position alone; the other way round, -60 would
        // become -6000.
        world = scale * place;
        ClearBlue();
        device->SetTransform(D3DTS_VIEW, &view);
        device->SetTransform(D3DTS_PROJECTION, &projection);
        device->SetTransform(D3DTS_WORLD, &world);
        device->SetTexture(0, nullptr);
        device->DrawGeometry(square, 0, 6);
        Finish();
        device->Present(nullptr, nullptr, nullptr, nullptr);
        // The square has two triangles, and it is either counted as left out whole or not at all.
        EXPECT_EQ(device->FrameCounters().culledTriangles, c.shows ? 0u : 2u);
        int white = 0;
        for (std::uint32_t p : pixels) white += p == 0xFFFFFFFFu;
        // The count of white pixels ties the counter to the picture: a square reported as drawn
        // must leave some white, and one reported as left out must leave none.
        EXPECT_EQ(white > 0, c.shows) << white;
    }
    device->ForgetGeometry(square);
}

// Hilly ground of many triangles, row after row along +z, with a checker texture in world units.
MeshGeometry HillyGround(int quads, float half) {
    // The grid has (quads + 1) squared vertices, stored row by row with x running fastest. The
    // normals simply point up and do not follow the hills, which is enough for drawing without
    // lighting. Texture coordinates go far beyond 1, so the checker relies on wrapping and repeats
    // every 8 units.
    MeshGeometry g;
    const float step = 2 * half / float(quads);
    for (int j = 0; j <= quads; ++j)
        for (int i = 0; i <= quads; ++i) {
            float x = -half + step * float(i), z = -half + step * float(j);
            float y = 14 * std::sin(x * 0.11f) * std::cos(z * 0.07f);
            g.vertices.push_back({x, y, z, 0, 1, 0, x / 8, z / 8});
        }
    // Index of grid point (i, j); with 48 quads a row has 49 points, so (2, 3) is 3 * 49 + 2 =
    // 149.
    auto at = [&](int i, int j) { return std::uint32_t(j * (quads + 1) + i); };
    for (int j = 0; j < quads; ++j)
        for (int i = 0; i < quads; ++i) {
            // Both triangles share the diagonal from (i, j) to (i + 1, j + 1). A row of quads
            // takes up quads * 6 consecutive indices, which the test below relies on when it draws
            // single rows.
            std::uint32_t q[] = {at(i, j), at(i, j + 1),     at(i + 1, j + 1),
                                 at(i, j), at(i + 1, j + 1), at(i + 1, j)};
            g.indices.insert(g.indices.end(), q, q + 6);
        }
    return g;
}

// The ground as one big range is drawn only in the parts that may show, yet gives the very picture of
// the ground drawn row by row (small ranges, each drawn whole): seen from within it in every direction,
// with the depth test on and off (off, the order the triangles are drawn in decides each pixel).
TEST_F(GlDeviceTest, BigMeshDrawnInPartsGivesThePictureOfTheWholeMesh) {
    const int quads = 48;
    MeshGeometry ground = HillyGround(quads, 200);
    FixtureFolder folder;
    std::string file = folder.Picture("checker.png", 2, 2, {0xFFFFFFFF, 0xFFFF0000, 0xFF00FF00, 0xFF000000});
    IDirect3DTexture9* texture = nullptr;
    ASSERT_EQ(D3DXCreateTextureFromFileA(device, file.c_str(), &texture), D3D_OK);
    device->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_POINT);
    device->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_POINT);
    device->SetSamplerState(0, D3DSAMP_MIPFILTER, D3DTEXF_NONE);
    device->SetRenderState(D3DRS_LIGHTING, FALSE);
    // Hills seen from within also show their undersides; with culling off, these count in the
    // comparison too.
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    D3DXMATRIX projection, world;
    // The far plane at 1000 lies beyond every corner of the ground, so what is left out is due to
    // the direction of view and not to distance.
    D3DXMatrixPerspectiveFovLH(&projection, D3DXToRadian(60), 4.0f / 3.0f, 0.5f, 1000);
    D3DXMatrixIdentity(&world);
    const UINT rowIndices = quads * 6;
    for (bool depth : {true, false})
        for (float yaw : {0.0f, 1.3f, 2.6f, 3.9f, 5.2f}) {
            SCOPED_TRACE(testing::Message() << (depth ? "depth test, " : "no depth test, ") << "yaw " << yaw);
            // The eye stands inside the ground's area and looks one unit ahead in the direction of
            // yaw, slightly downwards.
            D3DXVECTOR3 eye{-40, 9, 30}, at{eye.x + std::sin(yaw), 8.5f, eye.z + std::cos(yaw)}, up{0, 1, 0};
            D3DXMATRIX view;
            D3DXMatrixLookAtLH(&view, &eye, &at, &up);
            std::vector<std::uint32_t> pictures[2];
            D3DDeviceCounters counters[2];
            // Pass 0 sends the ground as one range, and pass 1 sends 48 ranges of 288 indices.
            // Both cover the same 4608 triangles in the same order.
            for (int whole = 0; whole < 2; ++whole) {
                ClearBlue();
                device->SetRenderState(D3DRS_ZENABLE, depth ? TRUE : FALSE);
                device->SetTransform(D3DTS_VIEW, &view);
                device->SetTransform(D3DTS_PROJECTION, &projection);
                device->SetTransform(D3DTS_WORLD, &world);
                device->SetTexture(0, texture);
                if (whole)
                    for (UINT row = 0; row < quads; ++row)
                        device->DrawGeometry(ground, row * rowIndices, rowIndices);
                else
                    device->DrawGeometry(ground, 0, quads * rowIndices);
                Finish();
                device->Present(nullptr, nullptr, nullptr, nullptr);
                pictures[whole] = pixels;
                counters[whole] = device->FrameCounters();
            }
            // Compared as a plain bool, so that a mismatch does not print two pictures of 640 by
            // 480 values.
            EXPECT_TRUE(pictures[0] == pictures[1]);
            // The reported number of triangles must not depend on how the ground is divided into
            // calls.
            EXPECT_EQ(counters[0].triangles, counters[1].triangles);
            // Much of the ground is behind the camera, and its parts there are left out.
            EXPECT_GT(counters[0].culledTriangles, counters[0].triangles / 4);
        }
    // The last passes ran with the depth test off; it is switched on again for whatever draws
    // next.
    device->SetRenderState(D3DRS_ZENABLE, TRUE);
    device->ForgetGeometry(ground);
    texture->Release();
}

// A picture magnified at every pixel of a draw is sampled without its mip chain, and draws the very
// pixels it draws with the chain: here a fine checker (its smaller levels grey) on a square facing the
// camera, drawn alone and then in one draw with a strip of the same picture far off beside it, which
// needs the chain. A draw of the strip alone keeps the chain too, and shows its grey.
TEST_F(GlDeviceTest, AMeshMagnifiedEverywhereSamplesWithoutItsMipChainAndDrawsTheSamePixels) {
    const int size = 64;
    std::vector<std::uint32_t> checker(size * size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) checker[y * size + x] = (x + y) % 2 ? 0xFFFFFFFFu : 0xFF000000u;
    FixtureFolder folder;
    std::string file = folder.Picture("fine.png", size, size, checker);
    IDirect3DTexture9* texture = nullptr;
    ASSERT_EQ(D3DXCreateTextureFromFileA(device, file.c_str(), &texture), D3D_OK);
    ASSERT_GT(texture->GetLevelCount(), 1u);
    device->SetRenderState(D3DRS_LIGHTING, FALSE);
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    // The square, 2 units at depth 4 (about 2.6 pixels a texel), on the left; the strip 4 units wide,
    // 300 units off on the right, where 64 texels fall on about 6 pixels across.
    MeshGeometry g;
    auto quad = [&](float x0, float y0, float x1, float y1, float z) {
        auto first = std::uint32_t(g.vertices.size());
        g.vertices.push_back({x0, y0, z, 0, 0, -1, 0, 0});
        g.vertices.push_back({x1, y0, z, 0, 0, -1, 1, 0});
        g.vertices.push_back({x1, y1, z, 0, 0, -1, 1, 1});
        g.vertices.push_back({x0, y1, z, 0, 0, -1, 0, 1});
        for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) g.indices.push_back(first + i);
    };
    quad(-2.2f, 1, -0.2f, -1, 4);
    quad(20, 15, 24, -15, 300);
    D3DXMATRIX projection, identity;
    D3DXMatrixPerspectiveFovLH(&projection, D3DXToRadian(60), 4.0f / 3.0f, 0.5f, 1000);
    D3DXMatrixIdentity(&identity);
    auto draw = [&](UINT firstIndex, UINT indexCount) {
        ClearBlue();
        device->SetTransform(D3DTS_VIEW, &identity);
        device->SetTransform(D3DTS_PROJECTION, &projection);
        device->SetTransform(D3DTS_WORLD, &identity);
        device->SetTexture(0, texture);
        device->DrawGeometry(g, firstIndex, indexCount);
        Finish();
        device->Present(nullptr, nullptr, nullptr, nullptr);
        return device->FrameCounters().unchainedDraws;
    };
    EXPECT_EQ(draw(0, 6), 1u);
    std::vector<std::uint32_t> alone = pixels;
    EXPECT_EQ(draw(0, 12), 0u);
    int compared = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 320; ++x) {
            std::uint32_t p = pixels[std::size_t(y) * 640 + x];
            if (p == 0xFF0000FFu) continue; // the clear colour, beside the square
            ++compared;
            ASSERT_EQ(p, alone[std::size_t(y) * 640 + x]) << "at " << x << ", " << y;
        }
    EXPECT_GT(compared, 20000);
    EXPECT_EQ(draw(6, 6), 0u);
    int grey = 0, shown = 0;
    for (std::uint32_t p : pixels)
        if (p != 0xFF0000FFu) ++shown, grey += Red(p) >= 112 && Red(p) <= 143;
    EXPECT_GT(shown, 100);
    EXPECT_EQ(grey, shown);
    device->ForgetGeometry(g);
    texture->Release();
}
