// The program's entry: the window class and the window (its client area made 640×480 while it is
// created), the game's start-up, the saved progress (a replay's is its record's), the run's record, the
// message loop, and the save at the end.
//
// main wraps WinMain with what Linux needs around it: one heap arena (memory_arenas.h), the harness's
// command line (so that its paths are read from where the program was started), the stop signals, then
// the game's own folder as the working directory (the game finds data/ there, game_folder.h), the save
// claimed for this copy (a second copy on the same save ends there with status 1), the window's icon,
// and the exit-time clean-up after WinMain returns. A stop signal ends the run as closing the window
// does (stop_signals.h).
#include "app/device_setup.h"
#include "app/frame_loop.h"
#include "app/game_folder.h"
#include "app/game_init.h"
#include "app/game_record.h"
#include "app/language_choice.h"
#include "app/pad_link.h"
#include "app/run_frame.h"
#include "app/save_file.h"
#include "app/save_place.h"
#include "app/stop_signals.h"
#include "app/settings_apply.h"
#include "app/trace.h"
#include "engine/mesh_cache.h"
#include "platform/base/memory_arenas.h"
#include "platform/harness/harness.h"
#include "platform/window/timer.h"
#include "platform/window/window.h"

#include <cstdio>
#include <string>

namespace {

const char* const g_WindowTitle = "Velkaro";

// A player in a window would never see stderr; a headless run has only stderr, where the save has
// already said it.
void ShowSaveProblem(const std::string& text) {
    if (HarnessOptionsInUse().headless) return;
    MessageBoxA(nullptr, text.c_str(), "Velkaro", MB_OK | MB_ICONERROR);
}

void AdjustClientSize(HWND window) {
    RECT windowRect{};
    RECT clientRect{};
    GetWindowRect(window, &windowRect);
    GetClientRect(window, &clientRect);
    int width = (windowRect.right - windowRect.left) - (clientRect.right - clientRect.left) + 640;
    int height = (windowRect.bottom - windowRect.top) - (clientRect.bottom - clientRect.top) + 480;
    MoveWindow(window, windowRect.left, windowRect.top, width, height, TRUE);
}

LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        AdjustClientSize(window);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    case WM_KEYDOWN:
        return 0;
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

ATOM RegisterWindowClass(HINSTANCE instance) {
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = 48;
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = WndProc;
    windowClass.cbClsExtra = 0;
    windowClass.cbWndExtra = 0;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconA(nullptr, IDI_APPLICATION);
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszMenuName = nullptr;
    windowClass.lpszClassName = "Window";
    windowClass.hIconSm = LoadIconA(nullptr, IDI_WINLOGO);
    return RegisterClassExA(&windowClass);
}

// A window that cannot be created (no display, say) ends the program with a message instead of running
// on without one.
int WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
    if (!RegisterWindowClass(instance)) return 0;
    HWND window = CreateWindowExA(0, "Window", g_WindowTitle, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                  CW_USEDEFAULT, 640, 480, nullptr, nullptr, instance, nullptr);
    if (!window) {
        std::fprintf(stderr, "velkaro: the game's window could not be created\n");
        return 1;
    }
    ShowWindow(window, showCommand);
    UpdateWindow(window);
    DWORD reference = timeGetTime();
    g_hWnd = window;
    // Without a device nothing is loaded, so nothing is saved either: the old progress stays as it was.
    if (!InitGame()) return 1;
    LoadProgress();
    // Said before anything is played, so the player knows the progress of this run will not be kept.
    if (!LoadFailureText().empty()) ShowSaveProblem(LoadFailureText());
    if (const RecordStart* replay = HarnessReplayStart()) StartFromRecord(*replay);
    HarnessBeginRecord(GameStartForRecord());
    WPARAM quitCode = RunMessageLoop(window, reference);
    if (!SaveProgress()) {
        if (LoadFailureText().empty()) ShowSaveProblem(SaveFailureText());
        return 1;
    }
    return static_cast<int>(quitCode);
}

} // namespace

int main(int argc, char** argv) {
    UseOneMemoryArena();
    int status = HarnessStart(argc, argv);
    if (status >= 0) return status;
    InstallStopSignals();
    if (!StartSettings()) return 2;
    StartControllers();
    // Without its data folder the game has nothing to show: it has said so, and ends.
    if (!EnterGameFolder()) return 1;
    ChooseGameLanguage();
    // A replay's progress is its record's, not the player's: the save is neither read, written nor locked.
    if (HarnessReplayStart()) KeepProgressOffTheSave();
    // Two copies on one save would each write over the other's progress.
    if (!ClaimSave()) {
        MessageBoxA(nullptr, SaveTakenText().c_str(), "Velkaro", MB_OK | MB_ICONERROR);
        return 1;
    }
    // No output of a test run may be written over the player's progress, here or in the user's folder.
    if (!HarnessOpenOutputs(IsSavePlaceFile)) return 2;
    LoadStartUpFilesAhead();
    WindowUseIcon("data/icon.png");
    if (!TraceStartFromHarness()) return 2;
    HarnessSetSceneNamer(RunningSceneName);
    HarnessSetStateLine(TraceFrameJson);
    int result = WinMain(nullptr, nullptr, nullptr, SW_SHOWDEFAULT);
    if (HarnessReplayParted()) result = 1;
    // A harness file that could not be written fails the run as a bad command line does.
    bool traceWritten = TraceClose();
    if (!HarnessFinish() || !traceWritten) result = 2;
    ReleaseGame();
    ReleaseAllMeshes();
    ReleaseDevice();
    WindowShutdown();
    return result;
}
