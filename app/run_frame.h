// The body of every frame: the scene transitions in their fixed order, BeginScene and the clear, the
// update of whichever scene runs (twice for a running battle), the camera's projection and view while a
// 3D scene is up, the draws, the ESC key, and EndScene with Present (Reset when presenting fails).
//
// RunFrame is the only place that starts one scene when another ends: a scene reports PHASE_END and the
// next frame's transitions answer it. The title runs until it is idle; after that g_InGame is 1, ESC
// opens the quit dialog instead of ending the program, and while the dialog is open nothing is updated.
// Called by the frame loop whenever no window message is waiting.
#pragma once

#include <cstdint>

#include "engine/battle_outcome.h"
#include "platform/base/win_types.h"

extern BYTE g_InGame;
extern BYTE g_QuitDialogOpen;
extern BYTE g_ReturnToTitle;
extern BYTE g_EscHeld;

void RunFrame();
// The scene the last frame showed, for the frame statistics: "title", "garage", "intro" (over the
// battle), "battle" or "result".
const char* RunningSceneName();
// The title-to-garage transition: the garage starts, the player's tank is reset and all four tanks are
// prepared, and the quit dialog's resources are created.
void BeginGarage();
