// The window and input layer: the key latch, the cursor counter and capture, the window's creation and
// rectangles, the message flow from a close request to WM_QUIT, SDL events turned into virtual keys, and
// message boxes answered without anyone there. Runs on SDL's offscreen video driver.
#include "platform/window/input.h"
#include "platform/window/window.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The cast keeps the value negative (-32768), as GetAsyncKeyState returns a SHORT. Both sides of a
// comparison then widen to the same int, whereas a plain 0x8000 would be 32768 and equal no SHORT.
constexpr SHORT DOWN = static_cast<SHORT>(0x8000);

class InputTest : public ::testing::Test {
protected:
    // The key, cursor and focus state is global to the process. The expected values below count
    // from a reset state, such as a cursor counter of 0 and no focus.
    void SetUp() override { InputReset(); }
};

TEST_F(InputTest, TapBetweenTwoPollsIsReadOnceAndHeldKeyStaysNonZero) {
    InputKeyEvent('W', true);
    InputKeyEvent('W', false);
    EXPECT_EQ(GetAsyncKeyState('W'), 1) << "a tap between polls reads as pressed, not down";
    EXPECT_EQ(GetAsyncKeyState('W'), 0) << "and only once";

    InputKeyEvent(VK_RETURN, true);
    // The first poll of a held key carries two facts: the top bit for down now, and bit 0 for
    // pressed since the last poll. Reading clears bit 0 alone, so the polls after it give exactly
    // DOWN.
    EXPECT_EQ(GetAsyncKeyState(VK_RETURN), DOWN | 1);
    for (int poll = 0; poll < 3; ++poll) EXPECT_EQ(GetAsyncKeyState(VK_RETURN), DOWN);
    InputKeyEvent(VK_RETURN, true); // auto-repeat is no new press
    EXPECT_EQ(GetAsyncKeyState(VK_RETURN), DOWN);
    InputKeyEvent(VK_RETURN, false);
    // Unlike the tap above, this press was already read while the key was held, so the release
    // leaves no bit 0 behind.
    EXPECT_EQ(GetAsyncKeyState(VK_RETURN), 0);
}

// A tap counts in the frame of the press and the next; a press nobody asked for by then is gone.
TEST_F(InputTest, AnUnreadPressLapsesAfterItsFrameAndTheNext) {
    InputKeyEvent(VK_RETURN, true);
    InputKeyEvent(VK_RETURN, false);
    InputFrameEnded();
    EXPECT_EQ(GetAsyncKeyState(VK_RETURN), 1) << "read in the frame after the press";

    InputKeyEvent(VK_RETURN, true);
    InputKeyEvent(VK_RETURN, false);
    InputFrameEnded();
    // The second frame end is what drops the press; after one, as above, it could still be read.
    InputFrameEnded();
    EXPECT_EQ(GetAsyncKeyState(VK_RETURN), 0) << "two frames later it answers nothing";

    InputKeyEvent('W', true);
    // Five frame ends outlast the latch, so the result is exactly DOWN and not DOWN | 1: the
    // unread press has lapsed while the held state has not.
    for (int frame = 0; frame < 5; ++frame) InputFrameEnded();
    EXPECT_EQ(GetAsyncKeyState('W'), DOWN) << "a held key stays down";
}

// A battle key follows the keys bound to it; the menus' keys keep theirs whatever is bound, and a key
// held through a change is down at once but no press.
TEST_F(InputTest, BoundKeysDriveTheirActionAndTheMenusKeepTheirs) {
    const int up = InputCodeFromName("up");
    const int w = InputCodeFromName("W");
    ASSERT_EQ(InputCodeName(up), std::string("Up"));
    EXPECT_EQ(InputCodeFromName("Mouse Left"), INPUT_MOUSE_LEFT);
    EXPECT_EQ(InputCodeFromName("No Such Key"), -1);

    InputBindKey('W', &up, 1);
    InputCodeEvent(w, true);
    EXPECT_EQ(GetAsyncKeyState('W'), 0) << "W is no longer forward";
    InputCodeEvent(w, false);
    InputCodeEvent(up, true);
    EXPECT_EQ(GetAsyncKeyState('W'), DOWN | 1);
    EXPECT_EQ(GetAsyncKeyState(VK_UP), DOWN | 1) << "and Up is still Up";

    InputBindKey(VK_UP, &w, 1);
    InputCodeEvent(up, false);
    EXPECT_EQ(GetAsyncKeyState(VK_UP), 0) << "the menus' keys cannot be bound away";

    const int d = InputCodeFromName("D");
    InputCodeEvent(d, true);
    InputBindKey('A', &d, 1);
    EXPECT_EQ(GetAsyncKeyState('A'), DOWN) << "held through the change: down, not pressed";
    InputCodeEvent(d, false);
    EXPECT_EQ(GetAsyncKeyState('A'), 0);
}

// Fractions of a count are kept, so that a low sensitivity still adds up to every count it was given.
TEST_F(InputTest, MouseShapingScalesTurnsAndKeepsTheFractions) {
    InputSetMouseShaping(0.3, true);
    for (int i = 0; i < 10; ++i) InputMouseMotion(1, 1);
    POINT p{};
    GetCursorPos(&p);
    EXPECT_EQ(p.x, 3);
    EXPECT_EQ(p.y, -3);
    InputSetMouseShaping(1, false);
    InputMouseMotion(-7, 5);
    GetCursorPos(&p);
    EXPECT_EQ(p.x, -4);
    EXPECT_EQ(p.y, 2);
}

// A recorder hears the keyboard, the mouse and the script, never the controller, which a record keeps
// as lines of its own: a key both hold is heard going up when the keyboard lets go, and the controller's
// aim moves the cursor unheard, with fractions of its own.
std::vector<std::string> g_heard;

TEST_F(InputTest, TheListenerHearsWhatTheControllerDoesNot) {
    g_heard.clear();
    InputListenWith([](int vk, bool down) { g_heard.push_back(std::string(1, char(vk)) + (down ? "+" : "-")); },
                    [](int dx, int dy) { g_heard.push_back(std::to_string(dx) + "," + std::to_string(dy)); },
                    nullptr);
    InputPadHold('W', true);
    InputCodeEvent(SDL_SCANCODE_W, true);
    InputCodeEvent(SDL_SCANCODE_W, false);
    EXPECT_EQ(GetAsyncKeyState('W') & DOWN, DOWN) << "the controller still holds it";
    InputPadHold('W', false);
    InputPadHold('S', true);
    InputSetMouseShaping(0.5, false);
    InputPadAim(1, 0);
    InputMouseMotion(1, 0);
    InputPadAim(1, 0);
    InputListenWith(nullptr, nullptr, nullptr);
    POINT p{};
    GetCursorPos(&p);
    EXPECT_EQ(p.x, 1) << "the controller's halves make one count; the mouse's half waits";
    EXPECT_EQ(g_heard, (std::vector<std::string>{"W+", "W-"}));
}

TEST_F(InputTest, LatchBelongsToEachKey) {
    InputKeyEvent('A', true);
    InputKeyEvent('A', false);
    InputKeyEvent('D', true);
    InputKeyEvent('D', false);
    // D was pressed last but is polled first, so a latch shared between keys would already be
    // empty when A is read.
    EXPECT_EQ(GetAsyncKeyState('D'), 1);
    EXPECT_EQ(GetAsyncKeyState('A'), 1) << "polling D must not clear A";
}

TEST_F(InputTest, MouseButtonsSetTheTopBitWhileDown) {
    InputKeyEvent(VK_LBUTTON, true);
    // Masked rather than compared, because the first read also carries bit 0 for the fresh press.
    // The second read shows that polling does not use up the held state.
    EXPECT_TRUE(GetAsyncKeyState(VK_LBUTTON) & DOWN);
    EXPECT_TRUE(GetAsyncKeyState(VK_LBUTTON) & DOWN);
    EXPECT_EQ(GetAsyncKeyState(VK_RBUTTON), 0);
    InputKeyEvent(VK_LBUTTON, false);
    EXPECT_FALSE(GetAsyncKeyState(VK_LBUTTON) & DOWN);
}

TEST_F(InputTest, KeysHeldOverAClosingSceneReadAsUpUntilLetGo) {
    InputKeyEvent(VK_RETURN, true);
    InputKeyEvent(VK_LBUTTON, true);
    InputKeyEvent('W', true);
    InputKeyEvent('W', false); // a tap not yet polled is no key held: it stays the scene's to read
    HoldDownKeysUntilReleased();
    EXPECT_EQ(GetAsyncKeyState(VK_RETURN), 0);
    EXPECT_EQ(GetAsyncKeyState(VK_LBUTTON), 0);
    EXPECT_EQ(GetAsyncKeyState('W'), 1);
    InputKeyEvent(VK_RETURN, true); // auto-repeat while held changes nothing
    EXPECT_EQ(GetAsyncKeyState(VK_RETURN), 0);

    InputKeyEvent(VK_RETURN, false);
    EXPECT_EQ(GetAsyncKeyState(VK_RETURN), 0);
    InputKeyEvent(VK_RETURN, true); // pressed again: an ordinary press
    EXPECT_EQ(GetAsyncKeyState(VK_RETURN), DOWN | 1);
    EXPECT_EQ(GetAsyncKeyState(VK_LBUTTON), 0) << "still held since the scene closed";
}

TEST_F(InputTest, CursorCounterAndCaptureFollowWindows) {
    // ShowCursor returns the counter after the change: from 0, two hides give -1 and -2, and one
    // show brings it back to -1.
    EXPECT_EQ(ShowCursor(FALSE), -1);
    EXPECT_EQ(ShowCursor(FALSE), -2);
    EXPECT_EQ(ShowCursor(TRUE), -1);
    // The counter is already -1 here, so the missing focus alone prevents the capture.
    EXPECT_FALSE(InputMouseCaptured()) << "no capture without focus";
    InputSetFocus(true);
    EXPECT_TRUE(InputMouseCaptured());
    EXPECT_EQ(ShowCursor(TRUE), 0);
    EXPECT_FALSE(InputMouseCaptured()) << "capture only below 0";
    EXPECT_EQ(ShowCursor(FALSE), -1);
    EXPECT_TRUE(InputMouseCaptured());
    // The counter stays at -1, so this capture ends through the loss of focus alone.
    InputSetFocus(false);
    EXPECT_FALSE(InputMouseCaptured());
}

TEST_F(InputTest, VirtualCursorMovesByRelativeMotion) {
    SetCursorPos(520, 240);
    // The motions add up on the set position: 520 + 7 - 2 = 525 and 240 - 3 - 1 = 236.
    InputMouseMotion(7, -3);
    InputMouseMotion(-2, -1);
    POINT p{};
    ASSERT_TRUE(GetCursorPos(&p));
    EXPECT_EQ(p.x, 525);
    EXPECT_EQ(p.y, 236);
}

TEST_F(InputTest, VirtualCursorStopsWhereScreenPositionsCanStillBeSubtractedFromIt) {
    // These are the largest and smallest int; the smallest is written as a subtraction because
    // 2147483648 does not fit an int. The cursor must stop at ±2^30, which leaves room to subtract
    // ordinary screen coordinates without overflow.
    InputMouseMotion(2147483647, -2147483647 - 1);
    // Pushes further outward from the limits, which must hold the cursor there again.
    InputMouseMotion(1, -1);
    POINT p{};
    ASSERT_TRUE(GetCursorPos(&p));
    EXPECT_EQ(p.x, 1 << 30);
    EXPECT_EQ(p.y, -(1 << 30));
    // The clamped position itself is what is stored. If the excess motion were remembered, these 5
    // units would be swallowed and the cursor would seem stuck.
    InputMouseMotion(-5, 5);
    ASSERT_TRUE(GetCursorPos(&p));
    EXPECT_EQ(p.x, (1 << 30) - 5) << "a saturated cursor comes back at once";
}

// What the window procedure saw, in order.
std::vector<UINT> g_seen;
// The exit code RecordingProc posts on WM_DESTROY. It keeps its value from test to test, so a test
// that checks the code sets it before closing the window.
int g_quitCode = 0;

// Records a message before handling it, so g_seen also holds those passed on to DefWindowProcA.
// WM_CLOSE takes that path: the default handling destroys the window, which brings WM_DESTROY back
// here and posts the quit.
LRESULT RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    g_seen.push_back(message);
    if (message == WM_CREATE) {
        // As the game does: make the client area 640×480 from whatever size the window was created with.
        RECT w{}, c{};
        GetWindowRect(window, &w);
        GetClientRect(window, &c);
        // Outer size minus client size is the border, and the wanted client size is added to it.
        // With an outer width of 816 and a client width of 800, the new width is 816 - 800 + 640 =
        // 656. The client rectangle starts at 0,0, so its right and bottom are its width and
        // height.
        MoveWindow(window, w.left, w.top, (w.right - w.left) - c.right + 640,
                   (w.bottom - w.top) - c.bottom + 480, TRUE);
        return 0;
    }
    if (message == WM_DESTROY) {
        PostQuitMessage(g_quitCode);
        return 0;
    }
    if (message == WM_KEYDOWN) return 0;
    return DefWindowProcA(window, message, wParam, lParam);
}

class WindowTest : public ::testing::Test {
protected:
    // Runs once for the suite, since the class name can be registered only once. Headless mode is
    // chosen before the first window is created.
    static void SetUpTestSuite() {
        WindowUseHeadless();
        WNDCLASSEXA c{};
        c.cbSize = 48;
        c.lpfnWndProc = RecordingProc;
        c.lpszClassName = "TestWindow";
        ASSERT_NE(RegisterClassExA(&c), 0);
        EXPECT_EQ(RegisterClassExA(&c), 0) << "a class registers once";
    }

    void SetUp() override {
        InputReset();
        // Cleared before the creation, so that created_ holds just what arrives inside
        // CreateWindowExA and nothing from the previous test's teardown.
        g_seen.clear();
        window_ = CreateWindowExA(0, "TestWindow", "Velkaro", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                  CW_USEDEFAULT, 800, 600, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(window_, nullptr);
        created_ = g_seen;
    }

    void TearDown() override {
        // Destroying the window posts a WM_QUIT through RecordingProc. The loop below drains it,
        // or the next test would find it in its queue. Where a test has already closed the window,
        // this call just returns false.
        DestroyWindow(window_);
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        }
    }

    // Handles messages the way the game's loop does until WM_QUIT; its wParam, or −1 if none came.
    static int RunUntilQuit() {
        MSG msg{};
        // GetMessageA waits when the queue is empty, so a peek goes first and ends the loop
        // instead. The guard bounds a stream of messages that never leads to WM_QUIT.
        for (int guard = 0; guard < 100 && PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE); ++guard) {
            if (GetMessageA(&msg, nullptr, 0, 0) == 0) return static_cast<int>(msg.wParam);
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        return -1;
    }

    static void Push(const SDL_Event& e) {
        // SDL_PushEvent takes a non-const pointer, hence the copy. It returns 1 when the event was
        // queued, 0 when a filter dropped it and a negative value on error.
        SDL_Event copy = e;
        ASSERT_EQ(SDL_PushEvent(&copy), 1) << SDL_GetError();
    }

    HWND window_ = nullptr;
    std::vector<UINT> created_;
};

TEST_F(WindowTest, CreationSendsCreateAndLeavesA640By480ClientArea) {
    // The list has one entry, so the MoveWindow made during WM_CREATE sent the procedure no
    // message of its own.
    EXPECT_EQ(created_, std::vector<UINT>{WM_CREATE}) << "WM_CREATE arrives during CreateWindowExA";
    RECT client{};
    ASSERT_TRUE(GetClientRect(window_, &client));
    EXPECT_EQ(client.right - client.left, 640);
    EXPECT_EQ(client.bottom - client.top, 480);
    RECT outer{};
    ASSERT_TRUE(GetWindowRect(window_, &outer));
    // At least, not exactly: the border may have no width at all.
    EXPECT_GE(outer.right - outer.left, 640);
    EXPECT_GE(outer.bottom - outer.top, 480);
}

TEST_F(WindowTest, CloseRequestLeadsThroughDestroyToQuit) {
    // A code other than 0 shows that the value given to PostQuitMessage really arrives as
    // WM_QUIT's wParam.
    g_quitCode = 3;
    WindowRequestClose(window_);
    MSG peeked{};
    ASSERT_TRUE(PeekMessageA(&peeked, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(peeked.message, WM_CLOSE);
    ASSERT_TRUE(PeekMessageA(&peeked, nullptr, 0, 0, PM_NOREMOVE)) << "PM_NOREMOVE leaves it queued";

    EXPECT_EQ(RunUntilQuit(), 3);
    // WM_QUIT is not in the list: GetMessageA returns 0 for it, so the loop ends before it could
    // be dispatched.
    EXPECT_EQ(g_seen, (std::vector<UINT>{WM_CREATE, WM_CLOSE, WM_DESTROY}));
    EXPECT_FALSE(DestroyWindow(window_)) << "the window is gone";
    MSG after{};
    EXPECT_FALSE(PeekMessageA(&after, nullptr, 0, 0, PM_NOREMOVE)) << "WM_QUIT is seen once";
}

TEST_F(WindowTest, SdlQuitClosesTheWindowOnce) {
    g_quitCode = 0;
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    Push(close);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // Both events wait in SDL's queue before the first message is fetched. The second request must
    // not add another WM_CLOSE or WM_DESTROY.
    Push(quit);
    EXPECT_EQ(RunUntilQuit(), 0);
    EXPECT_EQ(g_seen, (std::vector<UINT>{WM_CREATE, WM_CLOSE, WM_DESTROY}));
}

TEST_F(WindowTest, KeysBecomeVirtualKeysAndKeyDownMessages) {
    struct Case {
        SDL_Scancode scancode;
        SDL_Keycode keycode;
        int vk;
    };
    const Case cases[] = {
        {SDL_SCANCODE_RETURN, SDLK_RETURN, VK_RETURN},
        {SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, VK_RETURN},
        {SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, VK_BACK},
        {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, VK_ESCAPE},
        {SDL_SCANCODE_LEFT, SDLK_LEFT, VK_LEFT},
        {SDL_SCANCODE_RIGHT, SDLK_RIGHT, VK_RIGHT},
        {SDL_SCANCODE_UP, SDLK_UP, VK_UP},
        {SDL_SCANCODE_DOWN, SDLK_DOWN, VK_DOWN},
        {SDL_SCANCODE_W, SDLK_w, 'W'},
        {SDL_SCANCODE_A, SDLK_a, 'A'},
        {SDL_SCANCODE_S, SDLK_s, 'S'},
        {SDL_SCANCODE_D, SDLK_d, 'D'},
        {SDL_SCANCODE_H, SDLK_h, 'H'},
        {SDL_SCANCODE_1, SDLK_1, '1'},
        {SDL_SCANCODE_2, SDLK_2, '2'},
        {SDL_SCANCODE_3, SDLK_3, '3'},
        {SDL_SCANCODE_4, SDLK_4, '4'},
        // Keys go by where they are: on an AZERTY keyboard the key where QWERTY has W is Z, and drives.
        {SDL_SCANCODE_W, SDLK_z, 'W'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vk);
        InputReset();
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.state = SDL_PRESSED;
        e.key.keysym.scancode = c.scancode;
        e.key.keysym.sym = c.keycode;
        Push(e);
        MSG msg{};
        ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
        EXPECT_EQ(msg.message, WM_KEYDOWN);
        EXPECT_EQ(msg.wParam, static_cast<WPARAM>(c.vk));
        EXPECT_EQ(DispatchMessageA(&msg), 0);
        EXPECT_TRUE(GetAsyncKeyState(c.vk) & DOWN);
        e.type = SDL_KEYUP;
        e.key.state = SDL_RELEASED;
        Push(e);
        ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
        EXPECT_EQ(msg.message, WM_KEYUP);
        EXPECT_FALSE(GetAsyncKeyState(c.vk) & DOWN);
    }
}

TEST_F(WindowTest, MouseEventsReachButtonsAndCursor) {
    SetCursorPos(100, 100);
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.xrel = 12;
    motion.motion.yrel = -5;
    Push(motion);
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_RIGHT;
    press.button.state = SDL_PRESSED;
    Push(press);
    MSG msg;
    // This peek has to come before the checks below: it passes the two queued SDL events to the
    // input layer, although it returns no message.
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) << "mouse input makes no messages";
    POINT p{};
    GetCursorPos(&p);
    EXPECT_EQ(p.x, 112);
    EXPECT_EQ(p.y, 95);
    EXPECT_TRUE(GetAsyncKeyState(VK_RBUTTON) & DOWN);
    EXPECT_FALSE(GetAsyncKeyState(VK_LBUTTON) & DOWN);
}

// The switch's keys are the window's whichever way they are pressed and released; an Enter the game
// already holds stays the game's when Alt joins it. (Headless, the switch itself changes nothing.)
TEST_F(WindowTest, FullScreenSwitchKeysNeverReachTheGame) {
    // Alt is given only as the modifier state inside the key event; no event for the Alt key
    // itself is pushed.
    auto key = [this](Uint32 type, SDL_Scancode code, Uint16 mod, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.repeat = repeat ? 1 : 0;
        e.key.keysym.scancode = code;
        e.key.keysym.sym = SDL_GetKeyFromScancode(code);
        e.key.keysym.mod = mod;
        Push(e);
    };
    // Empties the queue without dispatching and returns the message numbers in order.
    auto messages = [] {
        std::vector<UINT> seen;
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) seen.push_back(msg.message);
        return seen;
    };

    // Alt+Enter with Alt let go first, its repeats, both Enter keys, and F11.
    key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_LALT);
    key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_LALT, true);
    // The release no longer carries Alt, so it can be recognised only by remembering that its
    // press belonged to the switch.
    key(SDL_KEYUP, SDL_SCANCODE_RETURN, KMOD_NONE);
    key(SDL_KEYDOWN, SDL_SCANCODE_KP_ENTER, KMOD_RALT);
    key(SDL_KEYUP, SDL_SCANCODE_KP_ENTER, KMOD_RALT);
    key(SDL_KEYDOWN, SDL_SCANCODE_F11, KMOD_NONE);
    key(SDL_KEYUP, SDL_SCANCODE_F11, KMOD_NONE);
    EXPECT_EQ(messages(), std::vector<UINT>{});
    // Exactly 0: the switch's Enter has left neither the held bit nor an unread press.
    EXPECT_EQ(GetAsyncKeyState(VK_RETURN), 0);

    // Enter held, then Alt: the repeat is the game's held Enter, and so is its release.
    key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_NONE);
    // The same Alt repeat that was swallowed above must pass here, because the press before it
    // went to the game.
    key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_LALT, true);
    EXPECT_EQ(messages(), (std::vector<UINT>{WM_KEYDOWN, WM_KEYDOWN}));
    EXPECT_TRUE(GetAsyncKeyState(VK_RETURN) & DOWN);
    // If this release were swallowed because of Alt, the game would see Enter held down for good.
    key(SDL_KEYUP, SDL_SCANCODE_RETURN, KMOD_LALT);
    EXPECT_EQ(messages(), std::vector<UINT>{WM_KEYUP});
    EXPECT_FALSE(GetAsyncKeyState(VK_RETURN) & DOWN);
}

TEST_F(WindowTest, QuestionsAreAnsweredWithoutAnyoneThere) {
    EXPECT_EQ(MessageBoxA(nullptr, "フルスクリーンにしますか", " ", MB_YESNO), IDNO) << "headless: no";
    WindowAnswerQuestionsWith(IDYES);
    EXPECT_EQ(MessageBoxA(nullptr, "フルスクリーンにしますか", " ", MB_YESNO), IDYES);
    // The set answer is global too, so it is withdrawn before the next box, which has only an OK
    // button and answers IDOK.
    WindowAnswerQuestionsWith(0);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(MessageBoxA(nullptr, "Direct3D の作成に失敗しました。", "ERROR", MB_ICONERROR), IDOK);
    // The box is written to stderr as caption, colon and text. A search is used, so other output
    // around it does not matter.
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("ERROR: Direct3D の作成に失敗しました。"),
              std::string::npos);
}

} // namespace
