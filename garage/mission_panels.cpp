// The mission panel (mission_panels.h): its two frames, the objective text, and the controller that
// slides them, runs the briefing and the start confirmation, and reports to the garage.
#include "garage/mission_panels.h"

#include <string>

#include "engine/game_texts.h"
#include "garage/briefing_map.h"
#include "garage/briefing_text.h"
#include "garage/menu_sprite.h"
#include "garage/menu_state.h"
#include "garage/panel_keys.h"
#include "garage/start_confirm.h"
#include "platform/graphics/font.h"

// Slides the mission panel's two frames and its objective text, and passes the start
// confirmation's answer on to the garage. UpdateMissionPanels takes one step toward the open or
// the hidden place according to its state; OpenPanels also runs the briefing and the confirmation,
// then copies Open and Start into g_MissionFlags. InitMissionPanels has to come first, since it
// clears those flags and puts frames and text at the same hidden height.
CMissionFlags g_MissionFlags;
CMenuPanel g_MissionFrame;
float MissionTextY = 0;
CMenuPanel g_BriefingFrame;

namespace {

constexpr const char* PICTURE_MISSION_FRAME = "./data/image/Menu/frame3.png";
constexpr const char* PICTURE_BRIEFING_FRAME = "./data/image/Menu/frame2.png";
constexpr float MISSION_FRAME_X = 45;
constexpr float BRIEFING_FRAME_X = 320;
constexpr float OBJECTIVE_X = 130;
constexpr float OBJECTIVE_BELOW_TOP = 81;

const char* ObjectiveText() {
    return GameTextCp932("mission.objective").c_str();
}

// The frames slide like every garage panel, but have no highlight to keep dark.
void SlideIn(float& y) {
    // From −336 twelve steps reach 24 and the thirteenth 54, which is no longer below
    // PANEL_IN_FROM, so y stays there.
    if (y < PANEL_IN_FROM) y += PANEL_STEP;
}
void SlideOut(float& y) {
    if (y > PANEL_HIDDEN_Y) y -= PANEL_STEP;
}

void ResetBriefing() {
    ResetBriefingMap();
    g_BriefingText = CBriefingText{};
}

void ClosePanels() {
    SlideOut(g_BriefingFrame.Y);
    SlideOut(g_MissionFrame.Y);
    // The text has its own Y and must take the same steps as the mission frame, or the objective
    // would drift out of it.
    SlideOut(MissionTextY);
    ResetBriefing();
}

// The briefing runs once the frames are in and pauses while the confirmation is open.
void OpenPanels() {
    SlideIn(g_MissionFrame.Y);
    SlideIn(MissionTextY);
    SlideIn(g_BriefingFrame.Y);
    // Open still holds the last update's value here, so the briefing takes one more step in the
    // update that opens the confirmation.
    if (g_BriefingFrame.Y >= PANEL_IN_FROM && g_StartConfirm.Open == 0) {
        UpdateBriefingMap();
        UpdateBriefingText();
    }
    UpdateStartConfirm();
    // Copied after the confirmation's update, so the garage sees a closing or a confirmed start in
    // the same frame.
    g_MissionFlags.Busy = g_StartConfirm.Open;
    g_MissionFlags.Start = g_StartConfirm.Start;
}

void DrawObjective(CRenderContext* ctx) {
    if (ctx->Font == nullptr) return;
    RECT rect = {static_cast<LONG>(OBJECTIVE_X), static_cast<LONG>(MissionTextY + OBJECTIVE_BELOW_TOP), 640, 480};
    ctx->Font->DrawTextA(nullptr, ObjectiveText(), -1, &rect, DT_LEFT | DT_TOP, MENU_TEXT_ORANGE);
}

} // namespace

void InitMissionPanels(CRenderContext* ctx) {
    // A Start left at 1 would make UpdateMenu fade out again at once, as it tests the flag in
    // every state.
    g_MissionFlags = CMissionFlags{};
    g_BriefingFrame.Init(ctx, PICTURE_BRIEFING_FRAME, 275, 215, PANEL_HIDDEN_Y);
    g_MissionFrame.Init(ctx, PICTURE_MISSION_FRAME, 275, 138, PANEL_HIDDEN_Y);
    MissionTextY = PANEL_HIDDEN_Y;
    g_BriefingText = CBriefingText{};
    InitBriefingMap(ctx);
    InitStartConfirm(ctx);
}

void UpdateMissionPanels(int state) {
    if (state == MENU_RETURN)
        ClosePanels();
    else
        OpenPanels();
}

void DrawMissionPanels(CRenderContext* ctx) {
    g_BriefingFrame.Draw(BRIEFING_FRAME_X);
    g_MissionFrame.Draw(MISSION_FRAME_X);
    DrawBriefingText(ctx);
    DrawBriefingMap();
    DrawObjective(ctx);
    // Last, so that the confirmation lies over the frames and the briefing.
    DrawStartConfirm();
}

void ReleaseMissionPanels() {
    g_BriefingFrame.Release();
    ReleaseBriefingMap();
    g_MissionFrame.Release();
    ReleaseStartConfirm();
}

void WriteMissionTrace(CJsonLine& json) {
    json.Open("mission");
    json.Float("frameY", g_MissionFrame.Y);
    json.Float("textY", MissionTextY);
    json.Float("briefingY", g_BriefingFrame.Y);
    json.Int("textClock", g_BriefingText.TextClock);
    json.Int("visible", g_BriefingText.Visible);
    json.Int("length", g_BriefingText.Length);
    json.Float("mapClock", g_BriefingMap.Clock);
    json.Int("moving", g_BriefingMap.Moving);
    json.Int("blink", g_BriefingMap.Blink);
    // One bit for each mark: flags 1, 0, 1 give 1 + 4 = 5.
    json.Int("marked", g_BriefingMap.Marked[0] | g_BriefingMap.Marked[1] << 1 | g_BriefingMap.Marked[2] << 2);
    json.Float("arrowX", g_BriefingMap.Pos.x);
    json.Float("arrowY", g_BriefingMap.Pos.y);
    json.Int("open", g_StartConfirm.Open);
    json.Int("choice", g_ConfirmCursor.Item);
    json.Int("start", g_StartConfirm.Start);
    json.Float("panelY", g_StartConfirm.PanelY);
    json.Int("busy", g_MissionFlags.Busy);
    json.Close();
}
