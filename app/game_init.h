// Start-up of the game state, once the window exists: the graphics device (after the full-screen
// question), the sound device, the title, the camera's window, and the four tanks that stay in
// g_ObjectList for the whole run ([0] the player, [1] to [3] the support tanks).
#pragma once

#include "platform/base/win_types.h"

// The game's one window, stored once after it has been created.
extern HWND g_hWnd;

// False when no graphics device could be created (the reason is on stderr) or the terrain model is
// missing or damaged (said in a message box); nothing after that has been started then, and the program
// should end without saving.
bool InitGame();

// Starts reading what InitGame loads (the terrain it checks, the title's pictures, the tanks' models and
// effects) on the layer's own threads, so that most of it is ready by the time the window and the device
// have been made. Needs the game's folder.
void LoadStartUpFilesAhead();

// Exit-time clean-up, before the device is released: every scene's pictures, sprites and sounds (the
// releases a return to the title runs, and the title's own), then every object still in g_ObjectList,
// which is left empty.
void ReleaseGame();
