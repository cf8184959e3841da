// The shared overlay records: the banner's and band's schedules, where each record puts its pictures,
// and releases that may run any number of times.
#include <gtest/gtest.h>

#include <vector>

#include "engine/banner_band.h"
#include "engine/mission_banner.h"
#include "engine/screen_fade.h"
#include "engine/shade_bars.h"
#include "engine/shutter.h"
#include "platform/graphics/device.h"

namespace {

class OverlaysTest : public testing::Test {
protected:
    void SetUp() override {
        device = CreateNullDevice();
        ctx.Device = device;
    }
    void TearDown() override { device->Release(); }

    // The sprite transforms of everything drawn since the last call.
    std::vector<D3DXMATRIX> DrawnMatrices() {
        std::vector<D3DXMATRIX> matrices;
        for (const NullDrawRecord& record : TakeNullDrawRecords(device)) {
            if (record.source == NullDrawRecord::SPRITE) matrices.push_back(record.world);
        }
        return matrices;
    }

    IDirect3DDevice9* device = nullptr;
    CRenderContext ctx;
};

D3DXMATRIX Scaling(float x, float y) {
    D3DXMATRIX m;
    D3DXMatrixScaling(&m, x, y, 1);
    return m;
}

D3DXMATRIX Translation(float x, float y) {
    D3DXMATRIX m;
    D3DXMatrixTranslation(&m, x, y, 0);
    return m;
}

// With a limit of 0 each call is one tick. The banner waits at y 90 through tick 100 and is fully
// shown at y 192 by tick 358. Fifty ticks later alpha is 255 - 50 * 5 = 5, and the next tick
// brings it to 0 with y back at 90, where both stay.
TEST_F(OverlaysTest, MissionBannerSlidesInThenBackOut) {
    CMissionBanner banner;
    banner.Init(&ctx);
    for (int i = 0; i < 100; ++i) banner.Update(0);
    EXPECT_EQ(banner.Y, 90);
    EXPECT_EQ(banner.Alpha, 0);
    for (int i = 0; i < 258; ++i) banner.Update(0);
    EXPECT_EQ(banner.Tick, 358);
    EXPECT_EQ(banner.Y, 192);
    EXPECT_EQ(banner.Alpha, 255);
    for (int i = 0; i < 50; ++i) banner.Update(0);
    EXPECT_EQ(banner.Alpha, 5);
    banner.Update(0);
    EXPECT_EQ(banner.Y, 90);
    EXPECT_EQ(banner.Alpha, 0);
    for (int i = 0; i < 20; ++i) banner.Update(0);
    EXPECT_EQ(banner.Y, 90);
    EXPECT_EQ(banner.Alpha, 0);
    banner.Release();
}

// With a limit of 2 every third call moves the tick, so 9 calls give 3 ticks and leave the
// sub-tick at 0. Update needs no Init before it.
TEST_F(OverlaysTest, UpdateLimitAdvancesTheTickEveryLimitPlusOneCalls) {
    CMissionBanner banner;
    CBannerBand band;
    for (int i = 0; i < 9; ++i) {
        banner.Update(2);
        band.Update(2);
    }
    EXPECT_EQ(banner.Tick, 3);
    EXPECT_EQ(band.Tick, 3);
    EXPECT_EQ(banner.SubTick, 0);
}

TEST_F(OverlaysTest, BannerBandOpensIn107StepsAndReportsClosedOnceBackAtZero) {
    CBannerBand band;
    band.Init(&ctx);
    // X is 0 here as well, yet the result is 0: being at zero before opening does not count as
    // closed.
    for (int i = 0; i < 100; ++i) EXPECT_EQ(band.Update(0), 0);
    EXPECT_EQ(band.X, 0);
    // Each step moves X by -3: 106 steps reach -318 and the 107th reaches -321. Width is twice
    // that distance, 642.
    for (int i = 0; i < 106; ++i) band.Update(0);
    EXPECT_EQ(band.X, -318);
    band.Update(0);
    EXPECT_EQ(band.X, -321);
    EXPECT_EQ(band.Width, 642);
    EXPECT_EQ(band.Alpha, 200);
    while (band.Tick < 358) band.Update(0);
    EXPECT_EQ(band.X, -321);

    // The loop counts the calls that still return 0. At 3 a step, 107 of them bring X from -321
    // back to 0, and the call after them is the first to return 1. Later calls go on returning 1.
    int closingSteps = 0;
    while (band.Update(0) == 0) ++closingSteps;
    EXPECT_EQ(closingSteps, 107);
    EXPECT_EQ(band.X, 0);
    EXPECT_EQ(band.Width, 0);
    EXPECT_EQ(band.Update(0), 1);
    band.Release();
}

// With row vectors the left matrix applies first. Translation before scaling multiplies the fade's
// position too, giving 10 * 640 = 6400 across. Scaling before translation leaves the band's
// position alone: it starts at -30 + 320 = 290 and ends at 290 + 60 = 350.
TEST_F(OverlaysTest, EachRecordPlacesItsPicturesWithItsOwnMatrixOrder) {
    CScreenFade fade;
    fade.Init(&ctx);
    fade.X = 10;
    fade.Y = 20;
    CMissionBanner banner;
    banner.Init(&ctx);
    CBannerBand band;
    band.Init(&ctx);
    band.X = -30;
    band.Width = 60;
    CShutter shutter;
    shutter.Init(&ctx);
    shutter.HalfX[0] = -100;
    shutter.HalfX[1] = 420;
    CShadeBars bars;
    bars.Init(&ctx);
    // Drops whatever was recorded during setup, so that the first case sees only its own draw.
    TakeNullDrawRecords(device);

    struct Case {
        const char* name;
        // A plain function pointer accepts only lambdas without captures, so every record is
        // passed to each case and the ones it does not use stay unnamed.
        void (*draw)(CRenderContext*, CScreenFade&, CMissionBanner&, CBannerBand&, CShutter&, CShadeBars&);
        std::vector<D3DXMATRIX> expected;
    } cases[] = {
        {"fade: the position is scaled too",
         [](CRenderContext*, CScreenFade& f, CMissionBanner&, CBannerBand&, CShutter&, CShadeBars&) {
             f.Draw();
         },
         {Translation(10, 20) * Scaling(640, 480)}},
        {"banner at x 50",
         [](CRenderContext* c, CScreenFade&, CMissionBanner& b, CBannerBand&, CShutter&, CShadeBars&) {
             b.Draw(c, BANNER_START);
         },
         {Translation(50, 90)}},
        {"band spans X + 320 to X + 320 + Width",
         [](CRenderContext* c, CScreenFade&, CMissionBanner&, CBannerBand& b, CShutter&, CShadeBars&) {
             b.Draw(c);
         },
         {Scaling(60, 100) * Translation(290, 190)}},
        {"shutter halves",
         [](CRenderContext* c, CScreenFade&, CMissionBanner&, CBannerBand&, CShutter& s, CShadeBars&) {
             s.Draw(c);
         },
         {Translation(-100, 0), Translation(420, 0)}},
        {"shade bars",
         [](CRenderContext* c, CScreenFade&, CMissionBanner&, CBannerBand&, CShutter&, CShadeBars& s) {
             s.Draw(c);
         },
         {Scaling(640, 100) * Translation(0, 320), Scaling(640, 40) * Translation(0, 430)}},
    };
    for (const Case& c : cases) {
        c.draw(&ctx, fade, banner, band, shutter, bars);
        // The matrices are compared in draw order, so swapping the two shutter halves or the two
        // bars would fail. Fetching them also empties the records for the next case.
        EXPECT_EQ(DrawnMatrices(), c.expected) << c.name;
    }
    // The records give up what they made on the device before TearDown releases it.
    fade.Release();
    banner.Release();
    band.Release();
    shutter.Release();
    bars.Release();
}

// Release has to cope with a record that never had Init, and with one already released. It leaves
// the sprite and texture pointers null, which is what the checks look at.
TEST_F(OverlaysTest, ReleasesOfNeverInitialisedRecordsDoNothingAndRepeatSafely) {
    CScreenFade fade;
    CMissionBanner banner;
    CBannerBand band;
    CShutter shutter;
    CShadeBars bars;
    fade.Release();
    banner.Release();
    band.Release();
    shutter.Release();
    bars.Release();
    EXPECT_EQ(fade.Sprite, nullptr);
    EXPECT_EQ(banner.Texture, nullptr);
    // Drawing them is harmless too.
    fade.Draw();
    band.Draw(&ctx);
    EXPECT_TRUE(DrawnMatrices().empty());

    // Init works after an earlier Release, so a record can be used again.
    fade.Init(&ctx);
    shutter.Init(&ctx);
    EXPECT_NE(fade.Sprite, nullptr);
    // The first pass frees the sprite and texture; the other two find null pointers and have
    // nothing left to free.
    for (int i = 0; i < 3; ++i) {
        fade.Release();
        shutter.Release();
    }
    EXPECT_EQ(fade.Sprite, nullptr);
    EXPECT_EQ(fade.Texture, nullptr);
    EXPECT_EQ(shutter.Sprite, nullptr);
    EXPECT_EQ(shutter.Texture, nullptr);
}

} // namespace
