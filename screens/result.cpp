// The result screen (result.h): the panel's slide, the rank table, the four lines and the reward.
#include "screens/result.h"

#include <algorithm>
#include <cstdio>

#include "engine/battle_outcome.h"
#include "engine/picture.h"
#include "engine/progress.h"
#include "engine/render_context.h"
#include "engine/scene_phase.h"
#include "engine/sound.h"
#include "engine/trace_json.h"
#include "platform/graphics/font.h"
#include "platform/window/input.h"

// PHASE_START makes the next update start the music and go on to PHASE_RUN; PHASE_IDLE makes each
// update release the resources.
int g_ResultPhase = 0;
CResultPanel g_ResultPanel;
CShutter g_ResultShutter;
CScreenFade g_ResultFade;

namespace {

// EnterSeen latches an Enter read after the fade-in; UpdateResult needs it, besides the finished
// panel, to end the screen.
struct CResultState {
    std::int32_t EnterSeen = 0;
    std::int32_t KillCount = 0;
    std::int32_t MissionTime = 0;
    char RankLetter = 0;
    std::int32_t Reward = 0;
};

CResultState g_Result;
CSound g_ResultMusic;

constexpr float PANEL_HIDDEN_Y = -880;
constexpr float PANEL_X = 95;
constexpr D3DCOLOR RESULT_TEXT_COLOR = 0xFFFF7F27;

// Moves the panel one step and returns 1 once it has left the screen again. From -880 it takes 44
// updates of 20 to reach 0, then Counter runs while it rests. The reward is paid on each call that
// returns 1, so updates must stop once PHASE_END is reported.
int UpdatePanel() {
    // Counter is still 0 only during the slide in. Once it has counted, a negative Y while closing
    // no longer brings the panel back down.
    if (g_ResultPanel.Y < 0 && g_ResultPanel.Counter == 0) {
        g_ResultPanel.Y += 20;
    } else {
        // Enter is ignored for the first 101 resting updates, so a key still held from before does
        // not dismiss the result at once.
        if (g_ResultPanel.Counter > 100 && (GetAsyncKeyState(VK_RETURN) & 0x8000) != 0)
            g_ResultPanel.Closing = 1;
        g_ResultPanel.Counter += 1;
    }
    if (g_ResultPanel.Closing == 1) {
        if (g_ResultPanel.Y > PANEL_HIDDEN_Y) {
            g_ResultPanel.Y -= 20;
        } else {
            // Widened so that even a tampered save cannot overflow the sum.
            g_Money = static_cast<std::int32_t>(
                std::min<std::int64_t>(std::int64_t{g_Money} + g_Result.Reward, MONEY_MAX));
            return 1;
        }
    }
    // Worked out on every update before the payout, so the reward added above is the one an
    // earlier update stored and the screen has shown.
    const ResultRank rank = RankForMissionTime(g_Result.MissionTime);
    g_Result.RankLetter = rank.Letter;
    g_Result.Reward = rank.Reward;
    return 0;
}

// The text ends at x 460 and its top follows the panel, so the lines slide with it: offset 153 is
// y 153 at rest and -727 while hidden.
void DrawLine(float offset, const char* text) {
    RECT rect = {0, static_cast<LONG>(g_ResultPanel.Y + offset), 460, 480};
    g_RenderContext.Font->DrawTextA(nullptr, text, -1, &rect, DT_RIGHT, RESULT_TEXT_COLOR);
}

} // namespace

// The limits belong to the better rank: 100 still gives C and 101 gives D, 40 gives S and 41 gives
// A. Zero or less earns E and no reward. The tests must stay in descending order.
ResultRank RankForMissionTime(std::int32_t missionTime) {
    if (missionTime > 100) return {'D', 500};
    if (missionTime > 80) return {'C', 1000};
    if (missionTime > 60) return {'B', 1500};
    if (missionTime > 40) return {'A', 2000};
    if (missionTime > 0) return {'S', 3000};
    return {'E', 0};
}

// Zero stands for no time and gives dashes. The separator carries the leading zero: 65 becomes "1
// : 05" and 75 becomes "1 : 15".
void FormatMissionTime(std::int32_t missionTime, char* out, int size) {
    if (missionTime == 0) {
        std::snprintf(out, size, "---------");
        return;
    }
    const std::int32_t seconds = missionTime % 60;
    std::snprintf(out, size, "%d%s%d", missionTime / 60, seconds >= 10 ? " : " : " : 0", seconds);
}

// Leaves g_ResultPhase as it is; the music is only loaded here and starts with the first update in
// PHASE_START.
void InitResult() {
    // Whatever a screen that ended without its idle updates still holds is given back first.
    ReleaseResult();
    IDirect3DDevice9* device = g_RenderContext.Device;
    g_ResultShutter.Init(&g_RenderContext);
    g_ResultShutter.HalfX[0] = 0;
    g_ResultShutter.HalfX[1] = 320;
    g_ResultFade.Init(&g_RenderContext);
    g_ResultFade.Alpha = 255;
    g_ResultPanel.Y = PANEL_HIDDEN_Y;
    g_ResultPanel.Counter = 0;
    g_ResultPanel.Closing = 0;
    g_ResultPanel.Sprite = CreatePictureSprite(device);
    g_ResultPanel.Texture = LoadPicture(device, "./data/image/Result/ResultFrame.png", 450, 380);
    g_ResultMusic.Load("./data/sound/BGM/Result.wav");
    g_Result.EnterSeen = 0;
}

int UpdateResult() {
    if (g_ResultPhase == PHASE_IDLE) {
        ReleaseResult();
        return PHASE_IDLE;
    }
    if (g_ResultPhase == PHASE_START) {
        g_ResultMusic.Play(0, 0);
        g_ResultPhase = PHASE_RUN;
    }
    g_Result.KillCount = g_LastKillCount;
    g_Result.MissionTime = g_LastBattleClock;
    // UpdatePanel must stay the left operand, since it has to move the panel on every update,
    // whether or not Enter has been seen.
    if (UpdatePanel() == 1 && g_Result.EnterSeen == 1) {
        g_ResultPhase = PHASE_END;
        g_Result.EnterSeen = 0;
    }
    // The fade takes 51 updates from 255 to 0, and the early return keeps Enter from being noted
    // until it is over.
    if (g_ResultFade.Alpha > 0) {
        g_ResultFade.Alpha -= 5;
        return g_ResultPhase;
    }
    if (GetAsyncKeyState(VK_RETURN) != 0) g_Result.EnterSeen = 1;
    return g_ResultPhase;
}

void DrawResult() {
    if (g_ResultPanel.Sprite != nullptr) {
        D3DXMATRIX matrix = PlacedAt(PANEL_X, g_ResultPanel.Y);
        D3DXVECTOR3 centre(0, 0, 0);
        g_ResultPanel.Sprite->Begin(0);
        g_ResultPanel.Sprite->SetTransform(&matrix);
        g_ResultPanel.Sprite->Draw(g_ResultPanel.Texture, &g_ResultPanel.SourceRect, &centre, nullptr,
                                   0xFFFFFFFF);
        g_ResultPanel.Sprite->End();
    }
    if (g_RenderContext.Font == nullptr) return;
    char text[32];
    FormatMissionTime(g_Result.MissionTime, text, sizeof text);
    DrawLine(153, text);
    std::snprintf(text, sizeof text, "%d", g_Result.KillCount);
    DrawLine(207, text);
    // Before the first update the letter is 0, which prints as an empty line.
    std::snprintf(text, sizeof text, "%c", g_Result.RankLetter);
    DrawLine(261, text);
    std::snprintf(text, sizeof text, "%d", g_Result.Reward);
    DrawLine(315, text);
}

// Runs on every idle update and at the start of InitResult, so it must stay harmless when nothing
// is loaded.
void ReleaseResult() {
    g_ResultShutter.Release();
    g_ResultFade.Release();
    ReleasePicture(g_ResultPanel.Texture);
    ReleasePicture(g_ResultPanel.Sprite);
    g_ResultMusic.Release();
}

void WriteResultTrace(CJsonLine& json) {
    json.Open("resultScreen");
    json.Float("panelY", g_ResultPanel.Y);
    json.Int("counter", g_ResultPanel.Counter);
    json.Int("closing", g_ResultPanel.Closing);
    json.Int("enter", g_Result.EnterSeen);
    json.Int("fade", g_ResultFade.Alpha);
    json.Int("reward", g_Result.Reward);
    json.Close();
}
