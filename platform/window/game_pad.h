// Game controllers, through SDL's game-controller API and its mapping database (the one built into SDL,
// SDL_GAMECONTROLLERCONFIG, and a mapping file the game hands over), plugged in or out at any time.
// With several, the first one used (a button pressed, a stick or trigger beyond the dead zone) is the
// one played with until it goes away.
//
// A controller holds the virtual keys the game polls (input.h), as a keyboard does, in one of two
// layouts the game chooses:
//   battle  left stick forward/back ('W' 'S') and turn ('A' 'D') while beyond the dead zone, so the
//           tank's ramps stay the game's; right stick aims (cursor counts each frame in proportion to
//           the deflection beyond the dead zone, shaped as the mouse is); right trigger fires
//           (VK_LBUTTON), left trigger zooms (VK_RBUTTON); Y the view ('H'); the d-pad the orders: up
//           '1' follow, down '2' hold, left '3' roam, right '4' escort; Start Esc.
//   menus   the d-pad and the left stick are the arrows, A Enter, B Backspace, Start Esc.
// When the layout changes, or the controller goes away, whatever it held is let go; a control still
// held across a change acts in the new layout only once let go, so nothing is pressed by the change.
//
// The controllers' state is read once a frame, in PadPrepareFrame, after SDL has been asked for it then,
// so a change made before a frame (a script's) acts in that frame as a key does. In a headless run, and
// while the device input is ignored (a replay), only virtual controllers (the harness's) are taken, so
// that a real one on the machine cannot change a scripted run. Main thread only.
#pragma once

#include <string>

enum class PadLayout { MENUS, BATTLE };

// Once at start: the mapping file to add (a missing file is no matter; a bad one is said on stderr).
// SDL's controllers are opened then, except in a headless run, where they wait for PadOpen.
void PadStart(const std::string& mappingFile);
// Opens SDL's controllers now if they are not yet (the harness's controller needs them); false with
// SDL's reason in *error.
bool PadOpen(std::string* error);
// Of full deflection, 0.05 to 0.95: sticks and triggers within it count as at rest.
void PadSetDeadZone(double deadZone);
void PadSetRumble(bool rumble);
// Reads the controllers and holds the keys of `layout` for the coming frame; the right stick's aim of
// that frame is applied too.
void PadPrepareFrame(PadLayout layout);
// A short rumble on the controller in use, when rumble is on (the player's tank was hit).
void PadRumble();

// What the trace shows and a record keeps: the controller in use, or the first plugged in.
struct PadState {
    bool seen = false;      // a controller has been plugged in during this run
    bool connected = false; // one is plugged in now
    unsigned buttons = 0;   // bit b: SDL_GameControllerButton b is down
    int axes[6] = {};       // leftx lefty rightx righty lefttrigger righttrigger, as SDL reads them but
                            // 0 within the dead zone
    int rumbles = 0;        // rumbles the controller took
};
PadState PadStateNow();

// Told, as PadPrepareFrame reads them, of every change of PadState's connected, buttons and axes (a
// recorder); null stops it. A controller plugged in is at rest, so its connect comes first.
enum class PadChange { CONNECTED, DISCONNECTED, BUTTON, AXIS };
void PadListenWith(void (*changed)(PadChange change, int index, int value));
// SDL's name of a button ("a", "dpup").
const char* PadButtonName(int button);
