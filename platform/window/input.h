// Keyboard and mouse as the game polls them.
//
// GetAsyncKeyState(vk): for a keyboard key, the top bit (0x8000) is set while the key is down, and the
// low bit (1) is set when the key was pressed since the previous call for that key; so a key that went
// down and up between two polls still reads non-zero once. Mouse buttons set the top bit while down.
// Keys: VK_RETURN (both Enter keys), VK_BACK, VK_ESCAPE, the arrows, 'W' 'A' 'S' 'D' 'H', '1' to '4',
// VK_LBUTTON, VK_RBUTTON.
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

SHORT GetAsyncKeyState(int vk);
BOOL GetCursorPos(POINT* point);
BOOL SetCursorPos(int x, int y);
int ShowCursor(BOOL show);

// Every key and button down now reads as up until it has been let go. A scene that closes on a key
// press calls it, so the scene below acts on no key it did not see go down (the press that answered a
// dialog does not answer the question under it as well).
void HoldDownKeysUntilReleased();

// Layer control: the window's events and the harness's script feed these.
void InputKeyEvent(int vk, bool down);
void InputMouseMotion(int dx, int dy);
// Tells `key` of every change of a key's state (a key already down going down again, as auto-repeat
// does, is none) and `cursorMoved` of every move of the cursor by the mouse, as far as the cursor really
// moved, whoever feeds them: what the game will read, for a recorder. Null for both stops it.
void InputListenWith(void (*key)(int vk, bool down), void (*cursorMoved)(int dx, int dy));
// A frame has run: a press not polled within its own frame and the next is forgotten.
void InputFrameEnded();
// The window gained or lost the keyboard focus; capture follows it.
void InputSetFocus(bool focused);
// Whether the mouse is captured in relative mode now (counter below 0 and focus).
bool InputMouseCaptured();
// Forgets every key and button state, the latches, the focus, the cursor and its counter (tests).
void InputReset();
