// The harness's controller: one SDL virtual game controller that a script plugs in, presses, moves and
// pulls out, so a scripted run reaches the game through the same SDL path as a real controller. Its
// buttons and axes are SDL's game-controller ones (pad_names.h); trigger values run from 0 (at rest) to
// 32767, as SDL's game controllers read them.
#pragma once

#include <string>

// Plugs the controller in, at rest; false with SDL's reason in *error. Nothing when it is in already.
bool VirtualPadConnect(std::string* error);
// Pulls it out; nothing when it is out.
void VirtualPadDisconnect();
// Each plugs it in first when it is out.
bool VirtualPadButton(int button, bool down, std::string* error);
bool VirtualPadAxis(int axis, int value, std::string* error);
