// The title screen, the first scene and the one the quit dialog returns to: the title picture with its
// blinking prompt and version text over looping music. Enter (after the first 100 updates) plays the
// blast, closes the shutter, fades the music out and ends the scene: 40 updates of shutter, 500 of
// music, one more to report PHASE_END. Purely 2D: it needs no camera.
//
// Once Enter is taken, a short line in the corner says that F1 opens the settings screen, which it then
// does (TitleOffersSettings), until the title closes.
//
// InitTitle loads everything; UpdateTitle runs every frame of the whole run and, once the scene is
// idle, only releases (every call). DrawTitle draws only while the scene runs or has just ended.
#pragma once

class CJsonLine;

extern int g_TitlePhase;

void InitTitle();
int UpdateTitle();
void DrawTitle();
void ReleaseTitle();
// Whether F1 may open the settings screen over the title now.
bool TitleOffersSettings();

// The title's counters as the trace's "titleScreen" object.
void WriteTitleTrace(CJsonLine& json);
