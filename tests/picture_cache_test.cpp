// The run's picture cache below texture loading: a picture asked for again is not read again, every
// texture keeps its own pixels, a file written again is read again; and the mip levels made on the CPU.
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "platform/graphics/internal/picture_cache.h"
#include "tests/gfx_fixture.h"

namespace {

TEST(PictureCache, SameFileSameAskGivesTheKeptPictureAndARewrittenFileIsReadAgain) {
    FixtureFolder folder;
    std::string file = folder.Picture("two.png", 2, 1, {0xFF102030, 0xFF405060});
    std::string why;
    auto first = PreparePicture(file.c_str(), 0, 0, 0, &why);
    ASSERT_NE(first, nullptr) << why;
    EXPECT_EQ(PreparePicture(file.c_str(), 0, 0, 0, &why), first);
    EXPECT_TRUE(first->opaque);
    // Another size or key is another picture.
    auto wider = PreparePicture(file.c_str(), 4, 1, 0, &why);
    ASSERT_NE(wider, nullptr);
    EXPECT_NE(wider, first);
    EXPECT_EQ(wider->width, 4u);
    EXPECT_EQ(wider->fileWidth, 2u);
    auto keyed = PreparePicture(file.c_str(), 0, 0, 0xFF102030, &why);
    ASSERT_NE(keyed, nullptr);
    EXPECT_EQ(keyed->argb[0], 0u) << "the key's pixel turns transparent black";
    EXPECT_FALSE(keyed->opaque);
    // Written again with other pixels (and a size on disk of its own): read again.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::filesystem::remove(file);
    folder.Picture("two.png", 3, 1, {0xFF000000, 0xFF000000, 0xFF000000});
    auto again = PreparePicture(file.c_str(), 0, 0, 0, &why);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->fileWidth, 3u);
    EXPECT_EQ(PreparePicture((file + ".missing").c_str(), 0, 0, 0, &why), nullptr);
    EXPECT_NE(why, "");
}

TEST(PictureCache, MipLevelsAreRoundedMeansDownToOneTexel) {
    struct Case {
        const char* name;
        unsigned width, height;
        std::vector<std::uint32_t> argb, half;
    } cases[] = {
        {"2 × 2", 2, 2, {0xFF000000, 0xFF020202, 0xFF040404, 0x00060607}, {0xBF030303}},
        {"4 × 1", 4, 1, {0xFF0000FF, 0xFF000000, 0x00FFFFFF, 0x00FFFFFE}, {0xFF000080, 0x00FFFFFF}},
        {"1 × 2", 1, 2, {0x10203040, 0x30405061}, {0x20304051}},
        {"3 × 3 keeps the top-left pairs", 3, 3,
         {0xFF000004, 0xFF000000, 0xFFFFFFFF, 0xFF000000, 0xFF000000, 0xFFFFFFFF, 0, 0, 0},
         {0xFF000001}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HalveLevel(c.argb, c.width, c.height), c.half);
    }
    FixtureFolder folder;
    std::string why;
    auto picture = PreparePicture(folder.Picture("strip.png", 8, 2, std::vector<std::uint32_t>(16, 0xFF336699)).c_str(),
                                  0, 0, 0, &why);
    ASSERT_NE(picture, nullptr);
    const auto& chain = MipChainOf(*picture);
    ASSERT_EQ(chain.size(), 3u) << "4 × 1, 2 × 1, 1 × 1";
    EXPECT_EQ(chain.back(), std::vector<std::uint32_t>{0xFF336699});
    EXPECT_EQ(&MipChainOf(*picture), &chain) << "made once";
}

// Two loads of one file are two textures with pixels of their own.
TEST_F(OffscreenDeviceTest, EveryLoadOfAKeptPictureIsItsOwnTexture) {
    FixtureFolder folder;
    std::string file = folder.Picture("own.png", 2, 2, std::vector<std::uint32_t>(4, 0xFF00FF00));
    IDirect3DTexture9* a = nullptr;
    IDirect3DTexture9* b = nullptr;
    ASSERT_EQ(D3DXCreateTextureFromFileA(device, file.c_str(), &a), D3D_OK);
    ASSERT_EQ(D3DXCreateTextureFromFileA(device, file.c_str(), &b), D3D_OK);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->GetLevelCount(), 2u);
    EXPECT_EQ(b->GetTexel(1, 1), 0xFF00FF00u);
    a->Release();
    EXPECT_EQ(b->GetTexel(0, 0), 0xFF00FF00u) << "the other texture lives on";
    b->Release();
}

} // namespace
