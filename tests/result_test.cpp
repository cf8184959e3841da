// The result screen: its rank table, the time text, and the points it adds when Enter ends it.
#include <gtest/gtest.h>

#include <stb/stb_image_write.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/run_frame.h"
#include "app/save_file.h"
#include "engine/render_context.h"
#include "engine/scene_phase.h"
#include "engine/sound.h"
#include "platform/graphics/device.h"
#include "platform/graphics/font.h"
#include "platform/window/input.h"
#include "platform/base/live_resources.h"
#include "platform/sound/direct_sound.h"
#include "screens/result.h"

namespace {

TEST(ResultRankTest, BordersOfTheRankTable) {
    struct Case {
        int time;
        char letter;
        int reward;
    } cases[] = {
        {0, 'E', 0},      {1, 'S', 3000},  {40, 'S', 3000},  {41, 'A', 2000},
        {60, 'A', 2000},  {61, 'B', 1500}, {80, 'B', 1500},  {81, 'C', 1000},
        {100, 'C', 1000}, {101, 'D', 500}, {5000, 'D', 500},
    };
    for (const Case& c : cases) {
        const ResultRank rank = RankForMissionTime(c.time);
        EXPECT_EQ(rank.Letter, c.letter) << "time " << c.time;
        EXPECT_EQ(rank.Reward, c.reward) << "time " << c.time;
    }
}

TEST(ResultRankTest, MissionTimeText) {
    struct Case {
        int time;
        const char* text;
    } cases[] = {{0, "---------"}, {75, "1 : 15"}, {65, "1 : 05"},
                 {60, "1 : 00"},   {9, "0 : 09"},  {610, "10 : 10"}};
    for (const Case& c : cases) {
        char text[32];
        FormatMissionTime(c.time, text, sizeof text);
        EXPECT_STREQ(text, c.text);
    }
}

// Runs the screen as the sequencer does, one update per frame, with Enter held or not.
class ResultScreenTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        SoundUseVirtualClock();
        InitSound(nullptr);
    }
    void SetUp() override {
        InputReset();
        device = CreateNullDevice();
        g_RenderContext.Device = device;
        g_LastKillCount = 4;
    }
    void TearDown() override {
        ReleaseResult();
        InputReset();
        g_RenderContext.Device = nullptr;
        device->Release();
    }

    void Start(int missionTime) {
        g_LastBattleClock = missionTime;
        g_ResultPhase = PHASE_START;
        InitResult();
    }
    // Updates until the screen ends (at most `limit`); the number of the update that ended it, or 0.
    int RunUntilEnd(int limit) {
        for (int update = 1; update <= limit; ++update) {
            if (UpdateResult() == PHASE_END) return update;
        }
        return 0;
    }
    // What the sequencer does after the end: idle from the next frame.
    void GoIdleFor(int frames) {
        g_ResultPhase = PHASE_IDLE;
        for (int i = 0; i < frames; ++i) UpdateResult();
    }

    IDirect3DDevice9* device = nullptr;
};

TEST_F(ResultScreenTest, EnterHeldFromTheStartEndsOnUpdate190AddingTheRewardOnce) {
    g_Money = 1000;
    InputKeyEvent(VK_RETURN, true);
    Start(75);
    EXPECT_EQ(RunUntilEnd(400), 190);
    EXPECT_EQ(g_Money, 1000 + 1500);
    GoIdleFor(5);
    EXPECT_EQ(g_Money, 1000 + 1500);
    EXPECT_EQ(g_ResultPanel.Sprite, nullptr);
}

// The sequencer hands over to the garage as soon as the screen ends, so it may never see an idle
// update: a new screen first gives back whatever the last one still holds.
TEST_F(ResultScreenTest, NewScreenGivesBackWhatTheLastOneStillHeld) {
    auto held = [] {
        const LiveResourceCounts live = CountLiveResources();
        return std::vector<int>{live.textures, live.sprites, live.soundBuffers};
    };
    const std::vector<int> before = held();
    Start(75);
    const std::vector<int> once = held();
    EXPECT_NE(once, before) << "the screen has its pictures and music";
    Start(75);
    EXPECT_EQ(held(), once);
    ReleaseResult();
    EXPECT_EQ(held(), before);
}

TEST_F(ResultScreenTest, RewardIsCappedAt999999) {
    struct Case {
        int money, time, expected;
    } cases[] = {{998000, 30, 999999}, {999999, 101, 999999}, {999999, 0, 999999}, {2000, 0, 2000}};
    for (const Case& c : cases) {
        g_Money = c.money;
        InputKeyEvent(VK_RETURN, true);
        Start(c.time);
        EXPECT_EQ(RunUntilEnd(400), 190);
        EXPECT_EQ(g_Money, c.expected) << "money " << c.money << " time " << c.time;
        GoIdleFor(1);
    }
}

TEST_F(ResultScreenTest, EnterBeforeThePanelHasRestedDoesNothing) {
    g_Money = 0;
    Start(30);
    InputKeyEvent(VK_RETURN, true);
    for (int update = 1; update <= 145; ++update) ASSERT_NE(UpdateResult(), PHASE_END) << update;
    InputKeyEvent(VK_RETURN, false);
    GetAsyncKeyState(VK_RETURN); // the press has been seen
    EXPECT_EQ(RunUntilEnd(300), 0);
    EXPECT_EQ(g_ResultPanel.Y, 0);
    EXPECT_EQ(g_Money, 0);
    // A later press still ends it, 44 updates of slide-out and one more.
    InputKeyEvent(VK_RETURN, true);
    EXPECT_EQ(RunUntilEnd(100), 45);
    EXPECT_EQ(g_Money, 3000);
}

// The panel in place over the closed shutter, drawn on the GL device with the game's font: the four
// orange lines stand right-aligned at x 460 on their rows. The picture is kept for a look.
TEST_F(ResultScreenTest, PanelShowsItsFourLinesOnTheirRows) {
    IDirect3DDevice9* gl = CreateOffscreenDevice();
    ASSERT_NE(gl, nullptr) << "no GL device on this video driver";
    // The start-up states the pictures rely on: blending by source alpha, texture × diffuse.
    gl->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    gl->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    gl->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    gl->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    gl->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    gl->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
    gl->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    ID3DXFont* font = nullptr;
    D3DXCreateFontA(gl, 0, 9, 500, 1, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, DEFAULT_QUALITY,
                    FF_SWISS | DEFAULT_PITCH, "ＭＳ Ｐゴシック", &font);
    ASSERT_NE(font, nullptr);
    g_RenderContext.Device = gl;
    g_RenderContext.Font = font;
    g_LastKillCount = 5;
    Start(75);
    for (int update = 0; update < 60; ++update) UpdateResult();
    ASSERT_EQ(g_ResultPanel.Y, 0);
    ASSERT_EQ(g_ResultFade.Alpha, 0);

    gl->BeginScene();
    gl->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF0000FF, 1.0f, 0);
    g_ResultShutter.Draw(&g_RenderContext);
    DrawResult();
    g_ResultFade.Draw();
    gl->EndScene();
    std::vector<std::uint32_t> argb;
    ASSERT_TRUE(gl->ReadBackBuffer(argb));

    // Orange text pixels (0xFF7F27, blended at the glyph edges) in each line's band: near x 460, and none
    // further left, where the panel has its labels.
    auto orange = [](std::uint32_t c) {
        const int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
        return r > 200 && g > 90 && g < 170 && b < 90;
    };
    for (int top : {153, 207, 261, 315}) {
        int nearRight = 0, farLeft = 0;
        for (int y = top; y < top + 18; ++y) {
            for (int x = 380; x < 460; ++x) nearRight += orange(argb[y * 640 + x]);
            for (int x = 140; x < 285; ++x) farLeft += orange(argb[y * 640 + x]);
        }
        EXPECT_GT(nearRight, 10) << "line at " << top;
        EXPECT_EQ(farLeft, 0) << "line at " << top;
    }

    std::vector<unsigned char> rgba(argb.size() * 4);
    for (size_t i = 0; i < argb.size(); ++i) {
        rgba[4 * i] = (argb[i] >> 16) & 0xFF;
        rgba[4 * i + 1] = (argb[i] >> 8) & 0xFF;
        rgba[4 * i + 2] = argb[i] & 0xFF;
        rgba[4 * i + 3] = 0xFF;
    }
    const std::string folder = std::string(VELKARO_BINARY_DIR) + "/test-runs";
    std::filesystem::create_directories(folder);
    stbi_write_png((folder + "/result_panel.png").c_str(), 640, 480, 4, rgba.data(), 640 * 4);

    ReleaseResult();
    g_RenderContext.Font = nullptr;
    g_RenderContext.Device = device;
    font->Release();
    gl->Release();
}

} // namespace
