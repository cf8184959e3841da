// IDirect3D9 over SDL: the display mode of the desktop, and GL devices for the game's window; and, when a
// device cannot be had, the player's explanation of why.
#include <SDL2/SDL.h>

#include <cstdio>
#include <string>

#include "platform/graphics/device.h"
#include "platform/graphics/internal/device_gl.h"
#include "platform/graphics/internal/gl_driver_answer.h"
#include "platform/window/sdl_window.h"

namespace {

bool g_UseNullBackend = false;
std::string g_FailureText;

std::string FailureTextFor(SDL_Window* window) {
    std::string answer = GlDriverAnswer(window);
    return "OpenGL 3.3 (コア プロファイル) のコンテキストを作成できません。\n"
           "ドライバの応答: " +
           answer +
           "\n"
           "グラフィックス ドライバを更新してください。\n\n"
           "An OpenGL 3.3 core profile context could not be created.\n"
           "The driver answered: " +
           answer +
           "\n"
           "Please update the graphics driver.";
}

class Direct3D final : public IDirect3D9 {
public:
    HRESULT GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* mode) override {
        if (!mode || adapter != 0) return D3DERR_INVALIDCALL;
        SDL_DisplayMode desktop{};
        // Without a display (headless) the mode is the one the game would ask for.
        *mode = {640, 480, 60, D3DFMT_X8R8G8B8};
        if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetDesktopDisplayMode(0, &desktop) == 0)
            *mode = {UINT(desktop.w), UINT(desktop.h), UINT(desktop.refresh_rate), D3DFMT_X8R8G8B8};
        return D3D_OK;
    }

    HRESULT CreateDevice(UINT adapter, D3DDEVTYPE, HWND focusWindow, DWORD, D3DPRESENT_PARAMETERS* params,
                         IDirect3DDevice9** device) override {
        if (!device) return D3DERR_INVALIDCALL;
        *device = nullptr;
        if (adapter != 0 || !params) return D3DERR_INVALIDCALL;
        if (g_UseNullBackend) {
            *device = CreateNullDevice(NullRecords::NOT_KEPT);
            return D3D_OK;
        }
        HWND window = params->hDeviceWindow ? params->hDeviceWindow : focusWindow;
        SDL_Window* sdlWindow = window ? SdlWindowOf(window) : nullptr;
        if (!sdlWindow) return D3DERR_INVALIDCALL;
        // Hardware and software vertex processing and the reference device are all the same GL device.
        *device = CreateGlDevice(sdlWindow, false, params, DisplayFollowing::Choice);
        if (*device) return D3D_OK;
        g_FailureText = FailureTextFor(sdlWindow);
        return D3DERR_NOTAVAILABLE;
    }
};

} // namespace

void Direct3DUseNullBackend() {
    g_UseNullBackend = true;
}

const char* Direct3DFailureText() {
    return g_FailureText.c_str();
}

IDirect3D9* Direct3DCreate9(UINT sdkVersion) {
    if (sdkVersion != D3D_SDK_VERSION) return nullptr;
    return new Direct3D;
}
