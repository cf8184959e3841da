// Keyboard and mouse as the game polls them.
//
// GetAsyncKeyState(vk): for a keyboard key, the top bit (0x8000) is set while the key is down, and the
// low bit (1) is set when the key was pressed since the previous call for that key; so a key that went
// down and up between two polls still reads non-zero once. Mouse buttons set the top bit while down.
// Keys: VK_RETURN (both Enter keys), VK_BACK, VK_ESCAPE, the arrows, 'W' 'A' 'S' 'D' 'H', '1' to '4',
// VK_LBUTTON, VK_RBUTTON, and VK_F1 for the settings screen.
//
// The keyboard and the mouse buttons reach those keys through a key map by physical key (SDL scancode,
// so a key stays where the fingers are on any layout). Enter, Backspace, Esc and the arrows always follow
// their own keys; every other virtual key follows the physical keys bound to it, by default the key of
// its own name ('W' the W key, VK_LBUTTON the left button). A physical key may drive several virtual
// keys (Up bound to 'W' is also VK_UP). A virtual key is down while any of its sources holds it: a bound
// physical key, the controller (InputPadHold), or a direct InputKeyEvent.
//
// The cursor is virtual: screen pixels moved by the mouse's relative motion, so mouse look behaves the
// same on X11, Wayland and headless. ShowCursor keeps Windows' display counter; while it is below 0 and the
// window has focus, the mouse is captured in relative mode and the system cursor is hidden.
#pragma once

#include "platform/base/win_types.h"

constexpr int VK_LBUTTON = 0x01;
constexpr int VK_RBUTTON = 0x02;
constexpr int VK_BACK = 0x08;
constexpr int VK_RETURN = 0x0D;
constexpr int VK_ESCAPE = 0x1B;
constexpr int VK_LEFT = 0x25;
constexpr int VK_UP = 0x26;
constexpr int VK_RIGHT = 0x27;
constexpr int VK_DOWN = 0x28;
constexpr int VK_F1 = 0x70;

SHORT GetAsyncKeyState(int vk);
BOOL GetCursorPos(POINT* point);
BOOL SetCursorPos(int x, int y);
int ShowCursor(BOOL show);

// Every key and button down now reads as up until it has been let go. A scene that closes on a key
// press calls it, so the scene below acts on no key it did not see go down (the press that answered a
// dialog does not answer the question under it as well).
void HoldDownKeysUntilReleased();
// Physical inputs: SDL scancodes below INPUT_MOUSE_LEFT, then the two mouse buttons.
constexpr int INPUT_MOUSE_LEFT = 512;
constexpr int INPUT_MOUSE_RIGHT = 513;
constexpr int INPUT_CODE_COUNT = 514;

// The physical input of a key name as SDL names keys ("W", "Up", "Left Shift", "Keypad 8"), or "Mouse
// Left" / "Mouse Right"; any case. −1 for a name that is no key.
int InputCodeFromName(const char* name);
// The name InputCodeFromName reads back ("Mouse Left" for INPUT_MOUSE_LEFT); empty for no key.
const char* InputCodeName(int code);
// The virtual key a physical key stands for by its own name (VK_RETURN for both Enter keys, 'W' for the
// W key, '1' for the 1 key), whatever it is bound to; 0 for the rest.
int InputVirtualKeyOfCode(int code);
// The physical inputs that drive virtual key vk from now on (not for Enter, Backspace, Esc, the arrows
// and F1, which keep theirs). A key held through the change makes vk down at once, but not pressed.
void InputBindKey(int vk, const int* codes, int count);

// The first physical input that went down since the previous call (a key the player is asked to press
// for a binding), or −1 when none did. The listener is told of each one taken.
int InputTakePressedCode();
// Forgets the press InputTakePressedCode would return (a wait for a key begins), telling no one.
void InputForgetPressedCode();
// The physical input the next InputTakePressedCode returns, whatever went down: a replay's record says
// which key the recorded game took, though it may be one the game reads as no key of its own (Space).
void InputOfferPressedCode(int code);

// Layer control: the window's events and the harness's script feed these.
// A physical key or mouse button went down or up.
void InputCodeEvent(int code, bool down);
// A virtual key held or let go directly (tests, and what has no physical key of its own).
void InputKeyEvent(int vk, bool down);
// The controller holds a virtual key or lets it go.
void InputPadHold(int vk, bool held);
// Mouse counts as they come; the mouse shaping below turns them into cursor motion.
void InputMouseMotion(int dx, int dy);
// Tells `key` of every change of a key's state (a key already down going down again, as auto-repeat
// does, is none) and `cursorMoved` of every move of the cursor by the mouse, as far as the cursor really
// moved, whoever feeds them: what the game will read, for a recorder. What the controller holds and aims
// is left out (a key it holds as well reads as that key's other sources alone): a recorder takes the
// controller's own changes instead. `codeTaken` hears each physical input a waiting binding took
// (InputTakePressedCode). Null for all stops it.
void InputListenWith(void (*key)(int vk, bool down), void (*cursorMoved)(int dx, int dy),
                     void (*codeTaken)(int code));
// Cursor motion already shaped (a record's): moves the cursor as it is.
void InputCursorMotion(double dx, double dy);
// The controller's aiming stick, in counts: shaped as the mouse is, its fractions kept apart from the
// mouse's, and not told to the listener.
void InputPadAim(double dx, double dy);
// Counts of the mouse times sensitivity; invertY turns the vertical motion round. Fractions are kept
// for the next motion, so a small sensitivity still adds up. 1 and false: the counts as they come.
void InputSetMouseShaping(double sensitivity, bool invertY);
// A frame has run: a press not polled within its own frame and the next is forgotten.
void InputFrameEnded();
// The window gained or lost the keyboard focus; capture follows it.
void InputSetFocus(bool focused);
// Whether the mouse is captured in relative mode now (counter below 0 and focus).
bool InputMouseCaptured();
// Forgets every key and button state, the latches, the focus, the cursor and its counter (tests).
void InputReset();
