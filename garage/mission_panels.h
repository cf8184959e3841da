// The mission panel: opened from the top menu's Mission item. Two frames slide down from above (the
// mission frame with the objective on the left, the briefing frame with the tactical map on the right),
// the briefing sentences are typed under them, and Enter opens the start confirmation. Confirming its
// first choice reports the mission's start to the garage, which fades out and ends.
//
// InitMissionPanels from CMenu::Init; UpdateMissionPanels every garage frame whose MenuState is
// MENU_MISSION or MENU_RETURN (MENU_RETURN slides the panel away and resets the briefing, so every visit
// plays it from the start); DrawMissionPanels every garage frame (a closed panel lies above the screen);
// ReleaseMissionPanels from ReleaseMenu.
#pragma once

#include "engine/render_context.h"
#include "engine/trace_json.h"
#include "garage/menu_panel.h"
#include "platform/base/win_types.h"

// What the garage reads after each update: Busy while the start confirmation is open, Start once the
// mission was confirmed.
struct CMissionFlags {
    BYTE Busy = 0;
    BYTE Start = 0;
};

extern CMissionFlags g_MissionFlags;
extern CMenuPanel g_MissionFrame;
extern float MissionTextY;
extern CMenuPanel g_BriefingFrame;

void InitMissionPanels(CRenderContext* ctx);
void UpdateMissionPanels(int state);
void DrawMissionPanels(CRenderContext* ctx);
void ReleaseMissionPanels();

void WriteMissionTrace(CJsonLine& json);
