// Pictures: loading (sizes, colour key, mips, missing files) and sprites placed to the pixel, blended,
// rotated about their centre and clamped at the picture's edge.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/graphics/sprite.h"
#include "platform/graphics/texture.h"
#include "tests/gfx_fixture.h"

namespace {

// Loads a picture as a single mip level with no filtering, and leaves the returned texture for the
// caller to release. The check is an EXPECT because ASSERT cannot be used in a function that
// returns a value, so a failed load still returns here; tests that must not go on without a
// texture assert that it is non-null. A key of 0 is D3DX's way of turning colour keying off.
IDirect3DTexture9* LoadPicture(IDirect3DDevice9* device, const std::string& file, UINT w, UINT h,
                               D3DCOLOR key = 0) {
    IDirect3DTexture9* texture = nullptr;
    EXPECT_EQ(D3DXCreateTextureFromFileExA(device, file.c_str(), w, h, 1, 0, D3DFMT_UNKNOWN, D3DPOOL_MANAGED,
                                           D3DX_FILTER_NONE, D3DX_DEFAULT, key, nullptr, nullptr, &texture),
              D3D_OK);
    return texture;
}

class TextureLoadTest : public ::testing::Test {
protected:
    void SetUp() override { device = CreateNullDevice(); }
    void TearDown() override { device->Release(); }
    // The unnamed stream is destroyed at the end of its statement, so the bytes are flushed and
    // the file closed before the path is handed on. Binary mode matters, since a text stream may
    // translate newline bytes and so alter a picture.
    std::string WriteBytes(const std::string& name, const std::string& bytes) const {
        std::string path = (std::filesystem::path(folder.Folder("")) / name).string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    // Static, so the captureless lambda `cut` below can call it. A file that cannot be opened
    // gives an empty string rather than an error.
    static std::string ReadBytes(const std::string& path) {
        std::ifstream file(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    }
    IDirect3DDevice9* device = nullptr;
    FixtureFolder folder;
};

TEST_F(TextureLoadTest, WhiteColourKeyMakesExactlyTheWhitePixelsTransparentBlack) {
    // Two entries differ from white by one step in a single channel (0xFFFEFFFF and 0xFFFFFFFE)
    // and must survive, so the key has to match exactly. The last one is white at half alpha and
    // must still be cleared in the PNG: the comparison looks at the colour and not at the alpha.
    const std::vector<std::uint32_t> argb = {0xFFFFFFFF, 0xFFFEFFFF, 0xFF000000, 0xFFFF0000,
                                             0xFFFFFFFF, 0xFFFFFFFE, 0xFF808080, 0x80FFFFFF};
    for (const char* name : {"marker.png", "frame.bmp"}) {
        SCOPED_TRACE(name);
        std::string file = folder.Picture(name, 4, 2, argb);
        IDirect3DTexture9* texture = LoadPicture(device, file, 4, 2, 0x00FFFFFF);
        ASSERT_NE(texture, nullptr);
        bool bmp = std::string(name).ends_with(".bmp");
        for (UINT i = 0; i < 8; ++i) {
            std::uint32_t in = argb[i];
            if (bmp && i == 7) continue; // stb writes BMP without alpha
            std::uint32_t expected = (in & 0xFFFFFF) == 0xFFFFFF ? 0u : in;
            // Pixels are listed row by row from the top, four to a row: index 5 is read at (1, 1).
            EXPECT_EQ(texture->GetTexel(i % 4, i / 4), expected) << "pixel " << i;
        }
        texture->Release();
    }
}

TEST_F(TextureLoadTest, LoadsAtTheStatedSizeWhateverTheFileHas) {
    // Left half red, right half green, 4×4; loaded at 8×2 and at 2×8.
    std::vector<std::uint32_t> argb(16);
    for (int i = 0; i < 16; ++i) argb[i] = (i % 4) < 2 ? 0xFFFF0000 : 0xFF00FF00;
    std::string file = folder.Picture("halves.png", 4, 4, argb);
    for (auto [w, h] : {std::pair{8u, 2u}, std::pair{2u, 8u}, std::pair{4u, 4u}}) {
        IDirect3DTexture9* texture = LoadPicture(device, file, w, h);
        ASSERT_NE(texture, nullptr);
        D3DSURFACE_DESC desc{};
        ASSERT_EQ(texture->GetLevelDesc(0, &desc), D3D_OK);
        EXPECT_EQ(desc.Width, w);
        EXPECT_EQ(desc.Height, h);
        EXPECT_EQ(texture->GetLevelCount(), 1u);
        // The colour border runs down the middle, so opposite corners keep their colours at any
        // size. At 2×8 these are texels (0, 7), red, and (1, 0), green; a load that swapped width
        // and height or mirrored the picture sideways would fail.
        EXPECT_EQ(texture->GetTexel(0, h - 1), 0xFFFF0000u) << w << "x" << h;
        EXPECT_EQ(texture->GetTexel(w - 1, 0), 0xFF00FF00u) << w << "x" << h;
        texture->Release();
    }
    // D3DX_DEFAULT keeps the file's size.
    IDirect3DTexture9* texture = LoadPicture(device, file, D3DX_DEFAULT, D3DX_DEFAULT);
    D3DSURFACE_DESC desc{};
    texture->GetLevelDesc(0, &desc);
    EXPECT_EQ(desc.Width, 4u);
    EXPECT_EQ(desc.Height, 4u);
    texture->Release();
}

TEST_F(TextureLoadTest, PlainLoadHasTheFileSizeAndAFullMipChain) {
    std::string file = folder.Picture("tracks.png", 16, 4, std::vector<std::uint32_t>(64, 0xFF405060));
    IDirect3DTexture9* texture = nullptr;
    ASSERT_EQ(D3DXCreateTextureFromFileA(device, file.c_str(), &texture), D3D_OK);
    EXPECT_EQ(texture->GetLevelCount(), 5u); // 16, 8, 4, 2, 1
    D3DSURFACE_DESC desc{};
    // The height runs out first: the levels are 16×4, 8×2, 4×1, 2×1 and 1×1, the height staying at
    // 1 while the width goes on halving.
    ASSERT_EQ(texture->GetLevelDesc(4, &desc), D3D_OK);
    EXPECT_EQ(desc.Width, 1u);
    EXPECT_EQ(desc.Height, 1u);
    texture->Release();
}

TEST_F(TextureLoadTest, MissingOrBrokenFileFailsWithOneMessageNamingIt) {
    // Only x.png itself is written; the name with the suffix added belongs to no file.
    std::string missing = folder.Picture("x.png", 1, 1, {0xFFFFFFFF}) + ".missing";
    std::string broken = missing + ".broken.png";
    std::FILE* f = std::fopen(broken.c_str(), "wb");
    std::fputs("not a picture", f);
    std::fclose(f);
    for (const std::string& path : {missing, broken}) {
        // Starts as a non-null dummy so that the null check below proves the loader cleared the
        // output on failure. It is never dereferenced.
        IDirect3DTexture9* texture = reinterpret_cast<IDirect3DTexture9*>(0x1);
        ::testing::internal::CaptureStderr();
        EXPECT_TRUE(FAILED(D3DXCreateTextureFromFileA(device, path.c_str(), &texture)));
        // The same file fails a second time, through the other entry point and inside the same
        // capture, so the check for a single report below spans both calls.
        EXPECT_TRUE(FAILED(D3DXCreateTextureFromFileExA(device, path.c_str(), 8, 8, 1, 0, D3DFMT_UNKNOWN,
                                                        D3DPOOL_MANAGED, D3DX_FILTER_NONE, D3DX_DEFAULT, 0,
                                                        nullptr, nullptr, &texture)));
        std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(texture, nullptr);
        EXPECT_NE(err.find(path), std::string::npos) << err;
        // The first and the last occurrence coincide only when there is exactly one; the line
        // before has already ruled out none.
        EXPECT_EQ(err.find(path), err.rfind(path)) << "reported once: " << err;
    }
}

// A picture file is only trusted as far as its bytes go: the wrong format, a declared size beyond any
// picture of the game or beyond what the file holds, and a file cut short are each refused at once,
// with one message naming the file and saying why.
TEST_F(TextureLoadTest, PicturesThatLieAboutThemselvesAreRefusedNamingTheFile) {
    // Shortens the file in place and returns its path, so it can be used inside the table. The
    // minimum matters because resize_file would otherwise lengthen a file shorter than `keep` with
    // zero bytes.
    auto cut = [](const std::string& path, std::size_t keep) {
        std::string bytes = ReadBytes(path);
        std::filesystem::resize_file(path, std::min(keep, bytes.size()));
        return path;
    };
    // Builds a BMP of 54 header bytes (14 for the file, 40 for the picture) and no pixels at all,
    // whatever size it declares.
    auto bmpHeader = [](std::int32_t width, std::int32_t height) {
        std::string h = "BM";
        // Writes the low `n` bytes of a value, lowest first as BMP wants them: put(54, 4) gives 36
        // 00 00 00 in hex.
        auto put = [&h](std::uint32_t v, int n) {
            for (int i = 0; i < n; ++i) h.push_back(char(v >> (8 * i)));
        };
        put(54, 4), put(0, 4), put(54, 4);                                // file size, reserved, pixels at
        put(40, 4), put(width, 4), put(height, 4), put(1, 2), put(24, 2); // info header, 24 bits
        put(0, 4), put(0, 4), put(0, 4), put(0, 4), put(0, 4), put(0, 4);
        return h;
    };
    // Sixteen megabytes of pixels deflated into a file under a header that declares 64 x 64.
    std::string bomb = ReadBytes(folder.Picture("bomb.png", 2048, 2048, std::vector<std::uint32_t>(2048 * 2048)));
    // In a PNG the width and height are two big-endian 32-bit numbers at offset 16, after the
    // 8-byte signature and the length and type of IHDR. The explicit length 8 is needed because
    // the literal holds zero bytes. The chunk's checksum is not recomputed, here or for `tall`, so
    // a loader that verified it would refuse these files with a different message.
    bomb.replace(16, 8, std::string("\0\0\0\x40\0\0\0\x40", 8));
    std::string png = folder.Picture("small.png", 2, 2, {0xFF0000FF, 0xFF00FF00, 0xFFFF0000, 0xFFFFFFFF});
    std::string tall = ReadBytes(png);
    tall.replace(16, 8, std::string("\0\0\x0f\xa0\0\0\x0f\xa0", 8)); // 4000 × 4000 in IHDR
    struct Case {
        const char* label;
        std::string path;
        const char* why;
    };
    // Each file is written while the table is built, and each is meant to fail at its own check.
    // The 20000×20000 BMP is refused for its declared size, while the 4000×4000 one gets past that
    // and is found truncated: it would need 48,000,000 bytes of pixels and has none. The cut BMP
    // keeps 100 bytes although its 64 pixels alone take 192 at 24 bits.
    const Case cases[] = {
        {"tga",
         WriteBytes("lie.tga.png",
                    std::string("\0\0\2\0\0\0\0\0\0\0\0\0\x80\x3e\x80\x3e\x20\0\0\0\0\0\0", 23)),
         "not a PNG or BMP picture"},
        {"bmp_huge", WriteBytes("huge.bmp", bmpHeader(20000, 20000)),
         "its header declares 20000x20000 pixels"},
        {"bmp_no_pixels", WriteBytes("empty.bmp", bmpHeader(4000, 4000)), "truncated"},
        {"bmp_cut", cut(folder.Picture("cut.bmp", 8, 8, std::vector<std::uint32_t>(64, 0xFF336699)), 100),
         "truncated"},
        {"png_tall", WriteBytes("tall.png", tall),
         "its header declares 4000x4000 pixels, more than the file can hold"},
        {"png_cut", cut(folder.Picture("cut.png", 8, 8, std::vector<std::uint32_t>(64, 0xFF336699)), 60),
         "truncated"},
        {"folder", folder.Folder("folder.png"), "not a regular file"},
        {"png_bomb", WriteBytes("bomb.png", bomb), "its pixels inflate to more than its declared size holds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        IDirect3DTexture9* texture = nullptr;
        ::testing::internal::CaptureStderr();
        EXPECT_TRUE(FAILED(D3DXCreateTextureFromFileA(device, c.path.c_str(), &texture)));
        std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(texture, nullptr);
        // The reason must follow the path directly, after a colon and a space, but the message may
        // run on after it.
        EXPECT_NE(err.find(c.path + ": " + c.why), std::string::npos) << err;
        // One newline in the capture means one message on one line.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    }
}

// An empty IDAT chunk holds nothing and is legal; the decoder must not trip over one that comes first.
TEST_F(TextureLoadTest, EmptyImageDataChunkIsSkipped) {
    std::string png = ReadBytes(folder.Picture("plain.png", 2, 1, {0xFF112233, 0xFF445566}));
    // A chunk starts with its four-byte length, ahead of the type that find() locates, so stepping
    // back 4 gives the place where a whole chunk can be inserted.
    const std::size_t idat = png.find("IDAT") - 4;
    // A complete chunk of 12 bytes: length zero, the type, no data, and the checksum, which covers
    // the type alone. The original data chunk follows untouched.
    png.insert(idat, std::string("\0\0\0\0IDAT\x35\xaf\x06\x1e", 12));
    IDirect3DTexture9* texture = LoadPicture(device, WriteBytes("empty_idat.png", png), 2, 1);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetTexel(0, 0), 0xFF112233u);
    EXPECT_EQ(texture->GetTexel(1, 0), 0xFF445566u);
    texture->Release();
}

// --- sprites in pixels ---

class SpriteTest : public OffscreenDeviceTest {
protected:
    void SetUp() override {
        OffscreenDeviceTest::SetUp();
        // Without a device, `sprite` and `black` stay null, which is why TearDown tests both
        // before releasing them.
        if (!device) return;
        ASSERT_EQ(D3DXCreateSprite(device, &sprite), D3D_OK);
        black = LoadPicture(device, folder.Picture("blackbase.bmp", 1, 1, {0xFF000000}), 1, 1);
    }
    void TearDown() override {
        if (black) black->Release();
        if (sprite) sprite->Release();
        OffscreenDeviceTest::TearDown();
    }
    // Draws a single sprite in a batch of its own. No position is passed, so the matrix and the
    // centre alone decide where it lands.
    void DrawOne(IDirect3DTexture9* texture, const RECT& src, const D3DXMATRIX& m, D3DXVECTOR3 centre,
                 D3DCOLOR color) {
        sprite->Begin(0);
        sprite->SetTransform(&m);
        sprite->Draw(texture, &src, &centre, nullptr, color);
        sprite->End();
    }
    FixtureFolder folder;
    ID3DXSprite* sprite = nullptr;
    IDirect3DTexture9* black = nullptr;
};

TEST_F(SpriteTest, ScaledOnePixelPictureCoversExactlyItsBar) {
    // The garage's shade bar: scaling (640, 100, 1) then translation (0, 320, 0).
    D3DXMATRIX scale, move;
    D3DXMatrixScaling(&scale, 640, 100, 1);
    D3DXMatrixTranslation(&move, 0, 320, 0);
    ClearBlue();
    // Vectors are rows here, so the left matrix applies first: scale, then move. The other way
    // round, the offset of 320 would be multiplied by 100 as well. The bar fills rows 320 to 419,
    // and the checks sit on both sides of each edge.
    DrawOne(black, {0, 0, 1, 1}, scale * move, {0, 0, 0}, 0xFFFFFFFF);
    Finish();
    for (int x : {0, 320, 639}) {
        EXPECT_EQ(At(x, 319), 0xFF0000FFu) << x;
        EXPECT_EQ(At(x, 320), 0xFF000000u) << x;
        EXPECT_EQ(At(x, 419), 0xFF000000u) << x;
        EXPECT_EQ(At(x, 420), 0xFF0000FFu) << x;
    }
}

TEST_F(SpriteTest, AlphaOf128HalvesTheSceneBehind) {
    D3DXMATRIX scale;
    D3DXMatrixScaling(&scale, 640, 480, 1);
    ClearBlue();
    DrawOne(black, {0, 0, 1, 1}, scale, {0, 0, 0}, 0x80FFFFFF);
    Finish();
    // The black sprite adds nothing and leaves 1 − 128/255 of the blue: 255 − 128 = 127, give or
    // take one for rounding.
    EXPECT_NEAR(Blue(At(10, 10)), 127, 1);
    EXPECT_EQ(Red(At(10, 10)), 0);
    EXPECT_EQ(At(320, 240), At(10, 10));
}

TEST_F(SpriteTest, CentreAndRotationTurnAboutTheCentre) {
    // A 20×10 red picture with its centre (10, 5) turned 90° and moved to (100, 200): it stands 10 wide
    // and 20 high around (100, 200).
    IDirect3DTexture9* red = LoadPicture(
        device, folder.Picture("red.png", 20, 10, std::vector<std::uint32_t>(200, 0xFFFF0000)), 20, 10);
    D3DXMATRIX turn, move;
    D3DXMatrixRotationZ(&turn, D3DX_PI / 2);
    D3DXMatrixTranslation(&move, 100, 200, 0);
    ClearBlue();
    // The centre is subtracted first, so the picture spans −10…10 by −5…5. The quarter turn makes
    // that −5…5 by −10…10, and the move puts it at x 95…105 and y 190…210. The last covered pixels
    // are therefore column 104 and row 209.
    DrawOne(red, {0, 0, 20, 10}, turn * move, {10, 5, 0}, 0xFFFFFFFF);
    // The same picture unturned at (300, 100) with the centre passed as a position instead.
    sprite->Begin(0);
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    sprite->SetTransform(&identity);
    D3DXVECTOR3 centre{10, 5, 0}, position{300, 100, 0};
    // A null source rectangle takes the whole picture. The centre lands on the position, so the
    // picture covers x 290…310 and y 95…105.
    sprite->Draw(red, nullptr, &centre, &position, 0xFFFFFFFF);
    sprite->End();
    Finish();
    EXPECT_EQ(At(95, 190), 0xFFFF0000u);
    EXPECT_EQ(At(104, 209), 0xFFFF0000u);
    EXPECT_EQ(At(94, 200), 0xFF0000FFu);
    EXPECT_EQ(At(105, 200), 0xFF0000FFu);
    EXPECT_EQ(At(100, 189), 0xFF0000FFu);
    EXPECT_EQ(At(100, 210), 0xFF0000FFu);
    EXPECT_EQ(At(290, 95), 0xFFFF0000u);
    EXPECT_EQ(At(309, 104), 0xFFFF0000u);
    EXPECT_EQ(At(289, 100), 0xFF0000FFu);
    EXPECT_EQ(At(310, 100), 0xFF0000FFu);
    red->Release();
}

TEST_F(SpriteTest, SourceRectanglePicksTexelsAndClampsPastTheEdge) {
    // A 4×1 sheet: red, green, blue, white. Source {1, 0, 3, 1} shows green then blue; {3, 0, 6, 1}
    // reaches past the right edge, which repeats the white edge texel.
    IDirect3DTexture9* sheet = LoadPicture(
        device, folder.Picture("sheet.png", 4, 1, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF}), 4, 1);
    D3DXMATRIX move;
    ClearBlue();
    sprite->Begin(0);
    D3DXMatrixTranslation(&move, 10, 10, 0);
    sprite->SetTransform(&move);
    RECT middle{1, 0, 3, 1}, past{3, 0, 6, 1};
    sprite->Draw(sheet, &middle, nullptr, nullptr, 0xFFFFFFFF);
    D3DXMatrixTranslation(&move, 20, 10, 0);
    // Both sprites share one Begin and End, so each must keep the transform that was set when it
    // was drawn; the first is still expected at x 10.
    sprite->SetTransform(&move);
    sprite->Draw(sheet, &past, nullptr, nullptr, 0xFFFFFFFF);
    sprite->End();
    Finish();
    EXPECT_EQ(At(10, 10), 0xFF00FF00u);
    EXPECT_EQ(At(11, 10), 0xFF0000FFu);
    EXPECT_EQ(At(12, 10), 0xFF0000FFu) << "blue background after the two texels";
    EXPECT_EQ(At(20, 10), 0xFFFFFFFFu);
    // This pixel shows texel 5 of a sheet four wide. Clamped, it reads the white texel 3; wrapped,
    // it would read texel 1, which is green.
    EXPECT_EQ(At(22, 10), 0xFFFFFFFFu);
    EXPECT_EQ(At(23, 10), 0xFF0000FFu);
    sheet->Release();
}

TEST_F(SpriteTest, SpritesIgnoreDepthAndDrawOverTheScene) {
    D3DXMATRIX scale;
    D3DXMatrixScaling(&scale, 640, 480, 1);
    ClearBlue();
    // Only the depth buffer is cleared here, so the picture stays blue until the sprite covers it.
    device->Clear(0, nullptr, D3DCLEAR_ZBUFFER, 0, 0.0f, 0); // nothing passes a depth test now
    DrawOne(black, {0, 0, 1, 1}, scale, {0, 0, 0}, 0xFFFFFFFF);
    Finish();
    EXPECT_EQ(At(320, 240), 0xFF000000u);
}

TEST(SpriteBatchTest, SpritesOfOneTextureBecomeOneDrawAndAreRecorded) {
    IDirect3DDevice9* device = CreateNullDevice();
    FixtureFolder folder;
    IDirect3DTexture9* texture =
        LoadPicture(device, folder.Picture("p.png", 8, 8, std::vector<std::uint32_t>(64, 0xFFFFFFFF)), 8, 8);
    ID3DXSprite* sprite = nullptr;
    ASSERT_EQ(D3DXCreateSprite(device, &sprite), D3D_OK);
    device->BeginScene();
    sprite->Begin(0);
    D3DXMATRIX m;
    for (int i = 0; i < 50; ++i) {
        // Every sprite gets a different matrix, so a change of transform alone must not split the
        // batch.
        D3DXMatrixTranslation(&m, float(i), 0, 0);
        sprite->SetTransform(&m);
        sprite->Draw(texture, nullptr, nullptr, nullptr, 0xFFFFFFFF);
    }
    // A draw without a texture is refused in the middle of the batch, and must neither end it nor
    // be counted: the totals below stay at one GL draw and 50 sprites.
    EXPECT_EQ(sprite->Draw(nullptr, nullptr, nullptr, nullptr, 0xFFFFFFFF), D3DERR_INVALIDCALL);
    sprite->End();
    device->EndScene();
    device->Present(nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(device->FrameCounters().glDraws, 1u);
    EXPECT_EQ(device->FrameCounters().sprites, 50u);
    std::vector<NullDrawRecord> records = TakeNullDrawRecords(device);
    // Asserted rather than expected, because records[49] would be out of range in a shorter list.
    ASSERT_EQ(records.size(), 50u);
    EXPECT_EQ(records[49].source, NullDrawRecord::SPRITE);
    EXPECT_EQ(records[49].texture, texture);
    // _41 is the x translation, and the last sprite was moved by 49, so the records follow drawing
    // order and each holds its own matrix.
    EXPECT_EQ(records[49].world._41, 49.0f);
    sprite->Release();
    texture->Release();
    device->Release();
}

} // namespace
