// Sprites drawn as the part of their quads their pictures can show: the outlines hold every sample that
// filters to a nonzero alpha, the GL backend's pixels are those of the whole quads, and what is left out
// of a batch (quads out of view, empty cells) is only what cannot show.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/graphics/internal/alpha_outline.h"
#include "platform/graphics/device.h"
#include "platform/graphics/internal/sprite_trim.h"
#include "platform/graphics/texture.h"
#include "platform/graphics/internal/texture_impl.h"
#include "tests/gfx_fixture.h"

namespace {

// An ARGB picture, top row first.
struct Picture {
    unsigned width = 0, height = 0;
    std::vector<std::uint32_t> argb;
    std::uint32_t& At(unsigned x, unsigned y) { return argb[y * width + x]; }
};

// A soft round blob in the middle of a clear square, its colour changing across it so that texture
// coordinates read in the wrong place show in the colour too.
Picture Blob(unsigned size, float radius) {
    Picture p{size, size, std::vector<std::uint32_t>(size * size, 0)};
    for (unsigned y = 0; y < size; ++y)
        for (unsigned x = 0; x < size; ++x) {
            float d = std::hypot(x + 0.5f - size / 2.0f, y + 0.5f - size / 2.0f) / size;
            float a = std::clamp((radius - d) * 8, 0.0f, 1.0f);
            if (a > 0)
                p.At(x, y) =
                    std::uint32_t(a * 255) << 24 | (x * 255 / size) << 16 | (y * 255 / size) << 8 | 0x80;
        }
    return p;
}

// Two rows of four 8 × 8 cells. In the top row cell 0 has a bar along its right side (which linear
// filtering carries into cell 1), cells 1 and 3 a dot each, cell 2 nothing; the first cell of the bottom
// row is full, the others are clear.
Picture Sheet() {
    Picture p{32, 16, std::vector<std::uint32_t>(32 * 16, 0)};
    for (unsigned y = 0; y < 8; ++y) p.At(7, y) = 0xFFFF0000;
    p.At(10, 2) = p.At(11, 2) = p.At(10, 3) = 0xC000FF00;
    p.At(26, 2) = p.At(27, 2) = p.At(26, 3) = 0xC0FFFF00;
    for (unsigned y = 8; y < 16; ++y)
        for (unsigned x = 0; x < 8; ++x) p.At(x, y) = 0x80808080;
    return p;
}

// Only the first column shows: wrapped, it reaches the last column's samples too.
Picture FirstColumn() {
    Picture p{8, 8, std::vector<std::uint32_t>(64, 0)};
    for (unsigned y = 0; y < 8; ++y) p.At(0, y) = 0xFF20E0FF;
    return p;
}

long long Lattice(long long i, long long size, TexelAddress address) {
    if (address == TexelAddress::Clamp) return std::clamp(i, 0LL, size - 1);
    return ((i % size) + size) % size;
}

// What linear filtering reads for alpha at (u, v), from the texel centres around it.
float FilteredAlpha(const Picture& p, float u, float v, TexelAddress au, TexelAddress av) {
    double s = double(u) * p.width - 0.5, t = double(v) * p.height - 0.5;
    long long i = (long long)std::floor(s), j = (long long)std::floor(t);
    double fs = s - i, ft = t - j, sum = 0;
    for (int dj = 0; dj < 2; ++dj)
        for (int di = 0; di < 2; ++di) {
            double weight = (di ? fs : 1 - fs) * (dj ? ft : 1 - ft);
            std::uint32_t texel =
                p.argb[Lattice(j + dj, p.height, av) * p.width + Lattice(i + di, p.width, au)];
            sum += weight * (texel >> 24);
        }
    return float(sum);
}

bool Inside(const std::vector<UvPoint>& polygon, float u, float v) {
    bool below = false, above = false;
    for (std::size_t k = 0; k < polygon.size(); ++k) {
        const UvPoint& a = polygon[k];
        const UvPoint& b = polygon[(k + 1) % polygon.size()];
        double cross = double(b.u - a.u) * (v - a.v) - double(b.v - a.v) * (u - a.u);
        below |= cross < -1e-9;
        above |= cross > 1e-9;
    }
    return !(below && above);
}

TEST(AlphaOutlineTest, HoldsEverySampleThatReadsANonzeroAlpha) {
    struct Case {
        const char* what;
        Picture picture;
        UvRect rect;
        TexelAddress address;
        bool empty;
        float finestShareAtMost; // how tight the outline along 16 directions is
    };
    const Case cases[] = {
        {"a blob, magnified from 16 texels", Blob(16, 0.35f), {0, 0, 1, 1}, TexelAddress::Wrap, false, 0.62f},
        {"a blob of 256 texels", Blob(256, 0.4f), {0, 0, 1, 1}, TexelAddress::Wrap, false, 0.56f},
        {"a cell the next one bleeds into",
         Sheet(),
         {0.25f, 0, 0.5f, 0.5f},
         TexelAddress::Wrap,
         false,
         0.75f},
        {"an empty cell", Sheet(), {0.5f, 0, 0.75f, 0.5f}, TexelAddress::Wrap, true, 0},
        {"a full cell", Sheet(), {0.25f, 0.5f, 0.5f, 1}, TexelAddress::Clamp, false, 1},
        {"wrapped: the first column at the far edge",
         FirstColumn(),
         {0.5f, 0, 1, 1},
         TexelAddress::Wrap,
         false,
         0.4f},
        {"clamped: nothing at the far edge", FirstColumn(), {0.5f, 0, 1, 1}, TexelAddress::Clamp, true, 0},
        {"clamped: the first column held beyond the edge",
         FirstColumn(),
         {-0.5f, 0, 0.5f, 1},
         TexelAddress::Clamp,
         false,
         0.72f},
        {"three repeats", Blob(16, 0.35f), {-1, 0, 2, 1}, TexelAddress::Wrap, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Picture& p = c.picture;
        std::optional<AlphaOutlines> outlines =
            AlphaOutlinesOf(p.argb.data(), p.width, p.height, c.rect, c.address, c.address);
        ASSERT_TRUE(outlines);
        EXPECT_EQ(outlines->empty, c.empty);
        int showing = 0;
        constexpr int kSteps = 200;
        for (int y = 0; y <= kSteps; ++y)
            for (int x = 0; x <= kSteps; ++x) {
                float u = c.rect.u0 + (c.rect.u1 - c.rect.u0) * x / kSteps;
                float v = c.rect.v0 + (c.rect.v1 - c.rect.v0) * y / kSteps;
                if (FilteredAlpha(p, u, v, c.address, c.address) <= 0) continue;
                ++showing;
                ASSERT_FALSE(outlines->empty) << "at " << u << ", " << v;
                for (const AlphaOutline& o : outlines->byDirections)
                    ASSERT_TRUE(Inside(o.corners, u, v))
                        << o.corners.size() << " corners, at " << u << ", " << v;
            }
        EXPECT_EQ(showing == 0, c.empty);
        if (c.empty) continue;
        EXPECT_LE(outlines->byDirections[2].share, c.finestShareAtMost);
        // Each outline is at most as large as the coarser one, and lies in the rectangle.
        EXPECT_LE(outlines->byDirections[1].share, outlines->byDirections[0].share + 1e-6f);
        EXPECT_LE(outlines->byDirections[2].share, outlines->byDirections[1].share + 1e-6f);
        for (const AlphaOutline& o : outlines->byDirections)
            for (const UvPoint& corner : o.corners) {
                EXPECT_GE(corner.u, c.rect.u0);
                EXPECT_LE(corner.u, c.rect.u1);
                EXPECT_GE(corner.v, c.rect.v0);
                EXPECT_LE(corner.v, c.rect.v1);
            }
    }
    const Picture blob = Blob(16, 0.35f);
    EXPECT_FALSE(
        AlphaOutlinesOf(blob.argb.data(), 16, 16, {0, 0, 100, 1}, TexelAddress::Wrap, TexelAddress::Wrap))
        << "a rectangle of a hundred repeats is not looked at";
}

// --- in a scene: a camera looking along z at the origin ---

struct Corner {
    float x, y, z, u, v;
};

std::vector<D3DVERTEX_XYZ_DIFFUSE_TEX1> QuadOf(const Corner (&c)[4], D3DCOLOR color) {
    std::vector<D3DVERTEX_XYZ_DIFFUSE_TEX1> q;
    for (const Corner& k : c) q.push_back({k.x, k.y, k.z, color, k.u, k.v});
    return q;
}

// A square of half-size `half` around (x, y, z), turned about the vertical by `yaw`, showing the
// picture's (u0, v0) … (u1, v1) from its top left.
std::vector<D3DVERTEX_XYZ_DIFFUSE_TEX1> Square(float x, float y, float z, float half, float yaw, UvRect uv,
                                               D3DCOLOR color = 0xC0FFFFFF) {
    float c = std::cos(yaw) * half, s = std::sin(yaw) * half;
    Corner corners[4] = {{x - c, y + half, z + s, uv.u0, uv.v0},
                         {x + c, y + half, z - s, uv.u1, uv.v0},
                         {x + c, y - half, z - s, uv.u1, uv.v1},
                         {x - c, y - half, z + s, uv.u0, uv.v1}};
    return QuadOf(corners, color);
}

std::vector<D3DVERTEX_XYZ_DIFFUSE_TEX1> Reading(std::vector<D3DVERTEX_XYZ_DIFFUSE_TEX1> quad,
                                                const float (&uv)[4][2]) {
    for (int k = 0; k < 4; ++k) quad[k].u = uv[k][0], quad[k].v = uv[k][1];
    return quad;
}

D3DXMATRIX View() {
    D3DXVECTOR3 eye(0, 0, -5), at(0, 0, 0), up(0, 1, 0);
    D3DXMATRIX m;
    D3DXMatrixLookAtLH(&m, &eye, &at, &up);
    return m;
}

D3DXMATRIX Projection() {
    D3DXMATRIX m;
    D3DXMatrixPerspectiveFovLH(&m, 1.0f, 640.0f / 480.0f, 0.5f, 100.0f);
    return m;
}

IDirect3DTexture9* LoadOneLevel(IDirect3DDevice9* device, const FixtureFolder& folder, const Picture& p,
                                const std::string& name) {
    std::string file = folder.Picture(name, int(p.width), int(p.height), p.argb);
    IDirect3DTexture9* texture = nullptr;
    EXPECT_EQ(D3DXCreateTextureFromFileExA(device, file.c_str(), p.width, p.height, 1, 0, D3DFMT_UNKNOWN,
                                           D3DPOOL_MANAGED, D3DX_FILTER_NONE, D3DX_DEFAULT, 0, nullptr,
                                           nullptr, &texture),
              D3D_OK);
    return texture;
}

class SpriteTrimPixelsTest : public OffscreenDeviceTest {};

// Drawn without a depth write, a sprite is cut to its picture's outline; writing depth, it is drawn whole
// (its clear texels still write depth). Over a cleared buffer the two give the same colours.
TEST_F(SpriteTrimPixelsTest, TrimmedSpritesGiveTheWholeQuadsPixels) {
    FixtureFolder folder;
    IDirect3DTexture9* small = LoadOneLevel(device, folder, Blob(16, 0.35f), "small.png");
    IDirect3DTexture9* large = LoadOneLevel(device, folder, Blob(256, 0.4f), "large.png");
    IDirect3DTexture9* sheet = LoadOneLevel(device, folder, Sheet(), "sheet.png");
    IDirect3DTexture9* column = LoadOneLevel(device, folder, FirstColumn(), "column.png");
    struct Case {
        const char* what;
        IDirect3DTexture9* texture;
        std::vector<D3DVERTEX_XYZ_DIFFUSE_TEX1> quad;
        DWORD address;
        bool shows;
    };
    const Case cases[] = {
        {"magnified, turned away", small, Square(0.3f, 0.2f, 0, 2.2f, 0.7f, {0, 0, 1, 1}), D3DTADDRESS_WRAP,
         true},
        {"minified", large, Square(-1.5f, 1, 4, 0.7f, 0.3f, {0, 0, 1, 1}), D3DTADDRESS_WRAP, true},
        {"a sheet cell", sheet, Square(0, 0, 0, 2, -0.4f, {0.25f, 0, 0.5f, 0.5f}), D3DTADDRESS_WRAP, true},
        {"a wrapped edge", column, Square(0, 0, 0, 2, 0.2f, {0.5f, 0, 1, 1}), D3DTADDRESS_WRAP, true},
        {"a clamped edge", column, Square(0, 0, 0, 2, 0.2f, {0.5f, 0, 1, 1}), D3DTADDRESS_CLAMP, false},
        {"reaching behind the eye", small, Square(0, 0, -4, 3, 0.9f, {0, 0, 1, 1}), D3DTADDRESS_WRAP, true},
        // The picture's corners in the quad's fan order.
        {"mirrored", small, Reading(Square(0, 0, 0, 2, 0.5f, {}), {{1, 0}, {0, 0}, {0, 1}, {1, 1}}),
         D3DTADDRESS_WRAP, true},
        {"turned a quarter", small, Reading(Square(0, 0, 0, 2, 0.5f, {}), {{1, 0}, {1, 1}, {0, 1}, {0, 0}}),
         D3DTADDRESS_WRAP, true},
        {"turned a quarter and mirrored", small,
         Reading(Square(0, 0, 0, 2, 0.5f, {}), {{0, 0}, {0, 1}, {1, 1}, {1, 0}}), D3DTADDRESS_WRAP, true},
    };

    D3DXMATRIX view = View(), projection = Projection(), identity;
    D3DXMatrixIdentity(&identity);
    std::vector<std::uint32_t> background;
    ClearBlue();
    Finish();
    background = pixels;
    for (const Case& c : cases)
        for (DWORD cull : {D3DCULL_NONE, D3DCULL_CW, D3DCULL_CCW}) {
            SCOPED_TRACE(std::string(c.what) + ", cull mode " + std::to_string(cull));
            std::vector<std::uint32_t> drawn[2];
            for (bool writesDepth : {true, false}) {
                ClearBlue();
                device->SetTransform(D3DTS_WORLD, &identity);
                device->SetTransform(D3DTS_VIEW, &view);
                device->SetTransform(D3DTS_PROJECTION, &projection);
                device->SetRenderState(D3DRS_CULLMODE, cull);
                device->SetRenderState(D3DRS_ZWRITEENABLE, writesDepth);
                device->SetSamplerState(0, D3DSAMP_ADDRESSU, c.address);
                device->SetSamplerState(0, D3DSAMP_ADDRESSV, c.address);
                device->SetTexture(0, c.texture);
                device->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, c.quad.data(),
                                        sizeof(D3DVERTEX_XYZ_DIFFUSE_TEX1));
                Finish();
                drawn[writesDepth ? 0 : 1] = pixels;
            }
            int changed = 0, differing = 0, largest = 0;
            for (std::size_t i = 0; i < pixels.size(); ++i) {
                changed += drawn[0][i] != background[i];
                int d = 0;
                for (int shift : {0, 8, 16})
                    d = std::max(
                        d, std::abs(int((drawn[0][i] >> shift) & 0xFF) - int((drawn[1][i] >> shift) & 0xFF)));
                differing += d != 0;
                largest = std::max(largest, d);
            }
            if (cull == D3DCULL_NONE) {
                if (c.shows) {
                    EXPECT_GT(changed, 2000) << "the sprite must show";
                } else {
                    EXPECT_EQ(changed, 0);
                }
            }
            // Pixels shaded by other triangles may round their texture coordinates another way.
            EXPECT_LE(largest, 2);
            EXPECT_LE(differing, changed / 100 + 4);
        }
    for (IDirect3DTexture9* t : {small, large, sheet, column}) t->Release();
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    device->SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
}

// --- what the trim makes of a batch ---

class SpriteTrimBatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        device = CreateNullDevice();
        texture = LoadOneLevel(device, folder, Sheet(), "sheet.png");
        state = RenderState::Defaults();
        state.Set(StateField::AlphaBlend, TRUE);
        state.Set(StateField::SrcBlend, D3DBLEND_SRCALPHA);
        state.Set(StateField::DestBlend, D3DBLEND_INVSRCALPHA);
        state.Set(StateField::ZWrite, FALSE);
        state.Set(StateField::AlphaOp, D3DTOP_MODULATE);
        state.Set(StateField::AlphaArg1, D3DTA_TEXTURE);
        state.Set(StateField::AlphaArg2, D3DTA_DIFFUSE);
        // Clamped, the full cell's texels reach no other cell's corner.
        state.Set(StateField::AddressU, D3DTADDRESS_CLAMP);
        state.Set(StateField::AddressV, D3DTADDRESS_CLAMP);
        D3DXMatrixIdentity(&identity);
        viewProjection = View() * Projection();
    }
    void TearDown() override {
        texture->Release();
        device->Release();
    }
    void Add(const std::vector<D3DVERTEX_XYZ_DIFFUSE_TEX1>& quad) {
        batch.Append(D3DPT_TRIANGLEFAN, 2, quad.data(), identity, nullptr);
    }
    const QuadBatch& Trim() {
        return trim.Trimmed(batch, state, static_cast<TextureImpl*>(texture), viewProjection, 640, 480);
    }

    FixtureFolder folder;
    IDirect3DDevice9* device = nullptr;
    IDirect3DTexture9* texture = nullptr;
    RenderState state;
    D3DXMATRIX identity, viewProjection;
    QuadBatch batch;
    SpriteTrim trim;
};

TEST_F(SpriteTrimBatchTest, LeavesOutOnlyWhatCannotShowAndKeepsTheOrder) {
    const UvRect dotCell{0.75f, 0, 1, 0.5f}, emptyCell{0.5f, 0, 0.75f, 0.5f}, fullCell{0, 0.5f, 0.25f, 1};
    batch.Start({state, static_cast<TextureImpl*>(texture), BatchSpace::World});
    Add(Square(0, 0, 0, 2, 0, fullCell, 0xC0000001));     // kept whole: every texel shows
    Add(Square(-30, 0, 0, 2, 0, dotCell, 0xC0000002));    // out of view
    Add(Square(1, 0, 0, 2, 0, emptyCell, 0xC0000003));    // nothing shows
    Add(Square(0, 1, 0, 2, 0, dotCell, 0xC0000004));      // cut to the dot
    Add(Square(2, 2, 60, 0.05f, 0, dotCell, 0xC0000005)); // too small to gain by cutting
    std::vector<D3DVERTEX_XYZ_DIFFUSE_TEX1> kite = Square(0, -1, 0, 2, 0, dotCell, 0xC0000006);
    kite[2].x += 0.5f; // not a parallelogram: its picture bends along the diagonal, so it stays
    Add(kite);
    const QuadBatch& out = Trim();
    ASSERT_NE(&out, &batch);

    // The quads that remain, in order, by their colours; the whole ones exactly as they came.
    std::vector<D3DCOLOR> order;
    for (std::size_t i = 0; i < out.Indices().size(); i += 3) {
        D3DCOLOR c = out.Vertices()[out.Indices()[i]].color;
        if (order.empty() || order.back() != c) order.push_back(c);
    }
    EXPECT_EQ(order, (std::vector<D3DCOLOR>{0xC0000001, 0xC0000004, 0xC0000005, 0xC0000006}));
    auto trianglesOf = [&](D3DCOLOR c) {
        std::vector<BatchVertex> corners;
        for (std::uint16_t i : out.Indices())
            if (out.Vertices()[i].color == c) corners.push_back(out.Vertices()[i]);
        return corners;
    };
    for (D3DCOLOR whole : {0xC0000001u, 0xC0000005u, 0xC0000006u}) {
        std::vector<BatchVertex> before;
        for (std::size_t i = 0; i < batch.Indices().size(); ++i)
            if (batch.Vertices()[batch.Indices()[i]].color == whole)
                before.push_back(batch.Vertices()[batch.Indices()[i]]);
        std::vector<BatchVertex> after = trianglesOf(whole);
        ASSERT_EQ(after.size(), before.size());
        EXPECT_EQ(std::memcmp(after.data(), before.data(), after.size() * sizeof(BatchVertex)), 0);
    }
    // The dot's quad: its corners in the quad's plane (z 0) and inside its cell, around the dot's texels.
    std::vector<BatchVertex> cut = trianglesOf(0xC0000004);
    ASSERT_FALSE(cut.empty());
    float u0 = 1, u1 = 0, v0 = 1, v1 = 0;
    for (const BatchVertex& v : cut) {
        EXPECT_NEAR(v.z, 0, 1e-5f);
        // The quad maps u to x and v to y linearly: x = −2 + 4 (u − 0.75) / 0.25, y = 3 − 4 v / 0.5.
        EXPECT_NEAR(v.x, -2 + 16 * (v.u - 0.75f), 1e-4f);
        EXPECT_NEAR(v.y, 3 - 8 * v.v, 1e-4f);
        u0 = std::min(u0, v.u), u1 = std::max(u1, v.u), v0 = std::min(v0, v.v), v1 = std::max(v1, v.v);
    }
    // Texels 26 and 27 across, 2 and 3 down, each reaching half a texel past its neighbour's centre.
    EXPECT_NEAR(u0 * 32, 25.5f, 0.1f);
    EXPECT_NEAR(u1 * 32, 28.5f, 0.1f);
    EXPECT_NEAR(v0 * 16, 1.5f, 0.1f);
    EXPECT_NEAR(v1 * 16, 4.5f, 0.1f);

    // A batch with nothing to leave out is drawn as it is.
    batch.Start({state, static_cast<TextureImpl*>(texture), BatchSpace::World});
    Add(Square(0, 0, 0, 2, 0, fullCell));
    EXPECT_EQ(&Trim(), &batch);
    // Writing depth, a clear texel is not invisible: nothing is cut, only what is out of view goes.
    state.Set(StateField::ZWrite, TRUE);
    batch.Start({state, static_cast<TextureImpl*>(texture), BatchSpace::World});
    Add(Square(0, 0, 0, 2, 0, emptyCell));
    EXPECT_EQ(&Trim(), &batch);
    Add(Square(0, 0, -30, 2, 0, emptyCell));
    EXPECT_EQ(Trim().Indices().size(), 6u);
}

} // namespace
