// The window and its message loop, as Win32 offers them, over SDL2. There is one window; its messages come
// from SDL events: closing it sends WM_CLOSE, which DefWindowProcA turns into DestroyWindow, which sends
// WM_DESTROY. Key presses reach the window procedure as WM_KEYDOWN (the game reads keys by polling,
// input.h). Alt+Enter and F11 switch the window between a window and desktop full screen at any time,
// and F12 asks for a screenshot; the game never sees those keys. MessageBoxA shows an SDL message box; its Yes/No answer can be given in advance (the
// --windowed / --fullscreen options, and no in headless runs). In a headless run the window exists on
// SDL's offscreen video driver and is never shown. Otherwise a window nobody can see is no window: with no
// display to show it on, creating it fails with a message that says so and how to run headless.
#pragma once

#include <string>

#include "platform/base/win_types.h"

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using HICON = void*;
using HCURSOR = void*;
using HBRUSH = void*;
using HMENU = void*;
using HGDIOBJ = void*;
using ATOM = WORD;

struct WNDCLASSEXA {
    UINT cbSize;
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCSTR lpszMenuName;
    LPCSTR lpszClassName;
    HICON hIconSm;
};

struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};

constexpr UINT CS_DBLCLKS = 0x0008;
constexpr DWORD WS_THICKFRAME = 0x00040000;
constexpr DWORD WS_OVERLAPPEDWINDOW = 0x00CF0000;
constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000u);

constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;

constexpr UINT PM_NOREMOVE = 0x0000;
constexpr UINT PM_REMOVE = 0x0001;

constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOWDEFAULT = 10;

constexpr UINT MB_OK = 0x0;
constexpr UINT MB_YESNO = 0x4;
constexpr UINT MB_ICONERROR = 0x10;
constexpr int IDOK = 1;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

inline const char* const IDI_APPLICATION = reinterpret_cast<const char*>(32512);
inline const char* const IDI_WINLOGO = reinterpret_cast<const char*>(32517);
inline const char* const IDC_ARROW = reinterpret_cast<const char*>(32512);
constexpr int WHITE_BRUSH = 0;

ATOM RegisterClassExA(const WNDCLASSEXA* windowClass);
// Sends WM_CREATE to the class's procedure before it returns (the window then already has its size).
HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR title, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param);
BOOL ShowWindow(HWND window, int command);
BOOL UpdateWindow(HWND window);
// Sends WM_DESTROY; the window is gone afterwards.
BOOL DestroyWindow(HWND window);
BOOL GetWindowRect(HWND window, RECT* rect);
BOOL GetClientRect(HWND window, RECT* rect);
BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);

BOOL PeekMessageA(MSG* msg, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags);
// Waits for a message; returns 0 for WM_QUIT.
BOOL GetMessageA(MSG* msg, HWND window, UINT filterMin, UINT filterMax);
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessageA(const MSG* msg);
LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);

// text and caption are UTF-8 here (the game's texts are UTF-8 in the source).
int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);

HICON LoadIconA(HINSTANCE instance, LPCSTR name);
HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name);
HGDIOBJ GetStockObject(int object);

// Layer control.
// Offscreen video, no window on screen, no audio device; call before anything else.
void WindowUseHeadless();
bool WindowIsHeadless();
// Every MB_YESNO box is answered with `answer` (IDYES or IDNO) without being shown; 0 asks again.
void WindowAnswerQuestionsWith(int answer);
// The words on a Yes/No box's buttons, in UTF-8 (the player's language; Japanese with English glosses
// until named).
void WindowNameAnswers(const std::string& yes, const std::string& no);
// The icon every window gets, from a PNG file (the game's own, beside its data). A file that cannot be
// read is named on stderr and the windows keep the desktop's default icon.
void WindowUseIcon(const char* pngFile);
// The client size of the game's window at start, in place of the one the game sets while it is created
// (the --size option); 0×0 keeps the game's. Call before the window is created.
void WindowUseStartSize(int width, int height);
// True once for each press of F12, the screenshot key, since the last call (the game never sees it).
bool WindowTakeScreenshotRequest();
// While set, the keyboard and the mouse no longer reach the game (a replay plays its own input);
// closing the window and the full-screen switch still work.
void WindowIgnoreDeviceInput(bool ignored);
// Queues WM_CLOSE for the window, as clicking its close button does.
void WindowRequestClose(HWND window);
// Exit-time clean-up, after the device is released: lets the mouse go and hides every window. A destroyed
// window keeps its SDL window (hidden) to the end, so that the device can still free its GL objects.
void WindowShutdown();
