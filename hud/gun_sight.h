// The gun sight of the gunner view: the TV frame over the whole view, the reticle at the centre, the
// compass strip across the top that scrolls with the aim, and at the lower right of the centre a fixed
// barrel line over a hull symbol that turns by the hull's angle to the aim. None of it shows in the
// outside view.
//
// Use: LoadBattleHud loads the pieces (each its own sprite and texture, several of them copies of the
// sight sheet); the HUD step sets the compass strip from the aim yaw every battle update; the HUD draw
// calls the five draws in the order declared here; ReleaseBattleHud releases them. The hull symbol reads
// g_Interface's copies of the aim yaw and hull heading.
#pragma once

#include "hud/sight_piece.h"

constexpr const char* PICTURE_TV_FRAME = "./data/image/Battle/UI/TVframe.png";

extern CSightPiece g_TvFrame;
extern CSightPiece g_Reticle;
extern CSightPiece g_BarrelLine;
extern CSightPiece g_HullSymbol;
// Its source rectangle is the compass rectangle: the 180 degrees of tape around the aim yaw.
extern CSightPiece g_CompassStrip;

// The strip {2y + 180, 101, 2y + 540, 174} of the tape, y the aim yaw (0 ≤ yaw < 360) truncated to whole
// degrees: the tape is painted at 2 pixels per degree, heading h at column 360 + 2h.
void SetCompassRect(float aimYaw);

void DrawTvFrame();
void DrawReticle();
void DrawBarrelLine();
void DrawHullSymbol();
void DrawCompass();
