// The game's side of the controllers: they are started with the mapping file of the player's config
// folder, told each frame whether the game is in battle (the battle layout) or in a menu, and rumble
// when the player's tank is hit. The trace shows the controller's state once one has been plugged in.
#pragma once

class CJsonLine;

// Once, after the settings: game-controller support and $XDG_CONFIG_HOME/velkaro/gamecontrollerdb.txt.
void StartControllers();
// Around every frame (run_frame.cpp).
void ControllersBeforeFrame();
void ControllersAfterFrame();
// "pad":{...} while a controller has been seen in the run; nothing otherwise, so traces without one are
// as they always were.
void WritePadTrace(CJsonLine& json);
