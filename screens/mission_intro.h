// The mission-start intro, played over the freshly armed battle for its first 553 running updates: the
// screen fades in from black between two letterbox bars, the start banner slides in on its black band
// and out again, the bars leave the screen and the picture fades to black, which the battle's own fade
// then takes over. Its first update only switches to PHASE_RUN.
#pragma once

class CJsonLine;

extern int g_IntroPhase;

void InitMissionIntro();
int UpdateMissionIntro();
void DrawMissionIntro();
void ReleaseMissionIntro();

// The intro's timer, fade, banner, band and letterbox as the trace's "introScreen" object.
void WriteIntroTrace(CJsonLine& json);
