// The result screen: its rank table, the time text, and the points it adds when Enter ends it.
#include <gtest/gtest.h>

#include <cstring>

#include "app/render_context.h"
#include "app/run_frame.h"
#include "app/save_file.h"
#include "app/scene_phase.h"
#include "engine/sound.h"
#include "platform/device.h"
#include "platform/input.h"
#include "platform/sound.h"
#include "screens/result.h"

namespace {

TEST(ResultRankTest, BordersOfTheRankTable) {
    struct Case {
        int time;
        char letter;
        int reward;
    } cases[] = {
        {0, 'E', 0},     {1, 'S', 3000},  {40, 'S', 3000}, {41, 'A', 2000},   {60, 'A', 2000},
        {61, 'B', 1500}, {80, 'B', 1500}, {81, 'C', 1000}, {100, 'C', 1000},  {101, 'D', 500},
        {5000, 'D', 500},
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
    } cases[] = {{0, "---------"}, {75, "1 : 15"}, {65, "1 : 05"}, {60, "1 : 00"}, {9, "0 : 09"}, {610, "10 : 10"}};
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
    GetAsyncKeyState(VK_RETURN);  // the press has been seen
    EXPECT_EQ(RunUntilEnd(300), 0);
    EXPECT_EQ(g_ResultPanel.Y, 0);
    EXPECT_EQ(g_Money, 0);
    // A later press still ends it, 44 updates of slide-out and one more.
    InputKeyEvent(VK_RETURN, true);
    EXPECT_EQ(RunUntilEnd(100), 45);
    EXPECT_EQ(g_Money, 3000);
}

}  // namespace
