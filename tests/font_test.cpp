// The font: CP932 conversion, and text placed in pixels — left and right alignment, line breaks, clipping,
// a shared baseline and proportional advances.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/graphics/font.h"
#include "tests/gfx_fixture.h"

namespace {

// Converting there and back would also succeed if both directions were wrong in the same way, so
// the last check pins the actual bytes: three katakana must become six bytes, two for each.
TEST(Cp932Test, RoundTripsTheGameTexts) {
    const char* texts[] = {"Ver1.0.0",
                           "フルスクリーンにしますか",
                           "DirectX9が初期化できません。\n未対応のパソコンと思われます。",
                           "ＭＳ Ｐゴシック",
                           "-----",
                           ""};
    for (const char* utf8 : texts) {
        std::string cp932 = Utf8ToCp932(utf8);
        EXPECT_EQ(Cp932ToUtf8(cp932), utf8);
    }
    EXPECT_EQ(Utf8ToCp932("テスト"), "\x83\x65\x83\x58\x83\x67");
}

// Bad input costs only the character it belongs to. "あい" is four bytes in CP932, so the first
// three end on the lead byte of "い", which is dropped without a replacement, while a stray byte in
// the middle becomes one "?".
TEST(Cp932Test, CutOrForeignBytesDoNotStopTheRest) {
    std::string cp932 = Utf8ToCp932("あい");
    EXPECT_EQ(Cp932ToUtf8(cp932.substr(0, 3)), "あ") << "a byte count that ends inside a character";
    // The literal is split because B is a hexadecimal digit and would otherwise be read as part of
    // the \xA0 escape.
    EXPECT_EQ(Cp932ToUtf8("A\xA0"
                          "B"),
              "A?B");
    EXPECT_EQ(Utf8ToCp932("A😀B"), "A?B") << "a character CP932 lacks";
}

class FontTest : public OffscreenDeviceTest {
protected:
    void SetUp() override {
        OffscreenDeviceTest::SetUp();
        // Without a device no font is made; font then stays null, which TearDown checks for.
        if (!device) return;
        // Height 0 leaves the cell height to follow from the width of 9; the tests below measure
        // it as 18 pixels.
        ASSERT_EQ(D3DXCreateFontA(device, 0, 9, 500, 1, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                  DEFAULT_QUALITY, FF_SWISS | DEFAULT_PITCH, "MS PGothic", &font),
                  D3D_OK);
    }
    void TearDown() override {
        // The font goes before the base class tears down, so that it does not outlive the device
        // it was made from.
        if (font) font->Release();
        OffscreenDeviceTest::TearDown();
    }

    // Draws UTF-8 text in white on blue and returns the box of the pixels it changed.
    RECT Ink(const std::string& utf8, RECT rect, DWORD format, INT* height = nullptr) {
        ClearBlue();
        std::string text = Utf8ToCp932(utf8);
        INT h = font->DrawTextA(nullptr, text.c_str(), -1, &rect, format, 0xFFFFFFFF);
        if (height) *height = h;
        Finish();
        // The box starts inside out, so the first changed pixel sets all four sides. Right and
        // bottom are one past the ink: a single pixel at (100, 100) gives {100, 100, 101, 101}. If
        // nothing was drawn, the box comes back as it started, with right less than left.
        RECT box{640, 480, -1, -1};
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x)
                if (At(x, y) != 0xFF0000FFu) {
                    box = {std::min<LONG>(box.left, x), std::min<LONG>(box.top, y),
                           std::max<LONG>(box.right, x + 1), std::max<LONG>(box.bottom, y + 1)};
                }
        return box;
    }

    ID3DXFont* font = nullptr;
};

TEST_F(FontTest, LeftAndRightAlignedTextSitsAgainstItsEdge) {
    RECT left = Ink("12345", {100, 100, 495, 480}, DT_LEFT);
    EXPECT_GE(left.left, 100);
    EXPECT_LE(left.left, 103);
    EXPECT_GE(left.top, 100);
    // One 18-pixel line from the top at 100 ends at 118 at the latest; the 3 pixels allowed at the
    // sides leave room for the blank margin of a glyph.
    EXPECT_LE(left.bottom, 118);
    RECT right = Ink("12345", {0, 100, 495, 480}, DT_RIGHT);
    EXPECT_LE(right.right, 495);
    EXPECT_GE(right.right, 492);
    EXPECT_EQ(right.right - right.left, left.right - left.left) << "the same ink, only moved";
}

TEST_F(FontTest, TextIsClippedToItsRectangle) {
    // The rectangle ends 6 pixels into the line and 20 pixels into its width.
    RECT whole = Ink("ミッション開始", {50, 50, 640, 480}, 0);
    RECT cut = Ink("ミッション開始", {50, 50, 70, 56}, 0);
    // The uncut text must run past 70, or the checks on the right edge would hold without any
    // clipping.
    ASSERT_GT(whole.right, 70);
    EXPECT_GE(cut.left, 50);
    EXPECT_GE(cut.top, 50);
    EXPECT_LE(cut.right, 70);
    EXPECT_LE(cut.bottom, 56);
    EXPECT_GT(cut.right, cut.left) << "what is inside is still drawn";
    RECT unclipped = Ink("ミッション開始", {50, 50, 70, 56}, DT_NOCLIP);
    EXPECT_EQ(unclipped.right, whole.right);
}

TEST_F(FontTest, LinesBreakOneCellApartAndTheHeightIsReturned) {
    INT one = 0, two = 0;
    RECT first = Ink("AB", {10, 10, 640, 480}, 0, &one);
    RECT both = Ink("AB\nAB", {10, 10, 640, 480}, 0, &two);
    EXPECT_EQ(one, 18);
    EXPECT_EQ(two, 36);
    // Both lines hold the same letters, so their lowest ink differs by exactly the line spacing.
    EXPECT_EQ(both.bottom - first.bottom, 18);
    EXPECT_EQ(both.left, first.left);
}

TEST_F(FontTest, GlyphsShareABaselineAndAdvanceProportionally) {
    RECT x = Ink("x", {10, 10, 640, 480}, 0);
    RECT a = Ink("a", {10, 10, 640, 480}, 0);
    RECT g = Ink("g", {10, 10, 640, 480}, 0);
    RECT t = Ink("T", {10, 10, 640, 480}, 0);
    EXPECT_EQ(x.bottom, a.bottom);
    EXPECT_EQ(x.bottom, t.bottom);
    EXPECT_GT(g.bottom, x.bottom) << "descender below the baseline";
    EXPECT_LT(t.top, x.top) << "capital above the x-height";
    RECT narrow = Ink("iiii", {10, 10, 640, 480}, 0);
    RECT wide = Ink("WWWW", {10, 10, 640, 480}, 0);
    // With a fixed pitch the two strings would come out about equally wide.
    EXPECT_LT(narrow.right - narrow.left, (wide.right - wide.left) / 2);
    RECT kana = Ink("あ", {10, 10, 640, 480}, 0);
    EXPECT_GE(kana.right - kana.left, 13) << "a full-width glyph at the 18-pixel cell";
    EXPECT_LE(kana.bottom - kana.top, 18);
}

TEST_F(FontTest, ColourModulatesTheGlyphs) {
    ClearBlue();
    std::string text = Utf8ToCp932("■■■");
    RECT rect{10, 10, 640, 480};
    font->DrawTextA(nullptr, text.c_str(), -1, &rect, 0, 0xFFFF7F27);
    Finish();
    int orange = 0;
    // Only the one 18-pixel line below the rectangle's top is scanned. Edge pixels blended with
    // the blue do not match the colour and are not counted.
    for (int y = 10; y < 28; ++y)
        for (int x = 10; x < 60; ++x)
            if (At(x, y) == 0xFFFF7F27u) ++orange;
    EXPECT_GT(orange, 50) << "solid glyph interiors take the text colour exactly";
}

TEST(FontCountTest, ByteCountLimitsTheGlyphsAndGlyphsShareOneDraw) {
    IDirect3DDevice9* device = CreateNullDevice();
    ID3DXFont* font = nullptr;
    ASSERT_EQ(D3DXCreateFontA(device, 0, 9, 500, 1, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                              DEFAULT_QUALITY, FF_SWISS, "MS PGothic", &font),
              D3D_OK);
    std::string text = Utf8ToCp932("作戦開始"); // 8 bytes
    RECT rect{0, 0, 640, 480};
    struct Case {
        INT count;
        std::size_t glyphs;
    } cases[] = {{-1, 4}, {8, 4}, {4, 2}, {5, 2}, {0, 0}};
    // A count is in bytes, two to a character here: 4 gives two glyphs, and 5 gives two as well
    // because the fifth byte is only half of the third character. -1 reads to the terminator.
    for (const Case& c : cases) {
        device->BeginScene();
        font->DrawTextA(nullptr, text.c_str(), c.count, &rect, 0, 0xFFFFFFFF);
        device->EndScene();
        device->Present(nullptr, nullptr, nullptr, nullptr);
        // Taking the records in each round keeps one case's glyphs out of the next one's count.
        std::vector<NullDrawRecord> records = TakeNullDrawRecords(device);
        EXPECT_EQ(records.size(), c.glyphs) << "count " << c.count;
        if (c.glyphs) {
            EXPECT_EQ(device->FrameCounters().glDraws, 1u);
        }
        for (const NullDrawRecord& r : records) EXPECT_EQ(r.source, NullDrawRecord::TEXT);
    }
    font->Release();
    device->Release();
}

} // namespace
