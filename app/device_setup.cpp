// The graphics device: created once for the game's window after the full-screen question, with the
// render states that hold for the whole run, the one light and the one font; and the device steps of
// every frame (device_setup.h).
#include "app/device_setup.h"

#include "engine/game_math.h"
#include "engine/game_texts.h"
#include "platform/window/window.h"

#include <cstdio>

namespace {

constexpr D3DCOLOR CLEAR_COLOR = 0xFF0000FF; // opaque blue
// The 640 by 480 back buffer's width over its height, so shapes are not stretched.
constexpr float ASPECT = 1.3333334f;
constexpr float NEAR_PLANE = 0.2f;
constexpr float FAR_PLANE = 2000.0f;

// Any answer but Yes, including a box that could not be shown, means windowed.
bool AskFullScreen() {
    return MessageBoxA(nullptr, GameText("start.fullscreen").c_str(), " ", MB_YESNO) == IDYES;
}

D3DPRESENT_PARAMETERS PresentParametersFor(IDirect3D9* direct3D, bool fullScreen) {
    D3DPRESENT_PARAMETERS pp{};
    pp.BackBufferWidth = 640;
    pp.BackBufferHeight = 480;
    if (fullScreen) {
        pp.BackBufferFormat = D3DFMT_X8R8G8B8;
    } else {
        // A windowed back buffer takes the desktop's own format. Should the query fail, the zeroed
        // mode leaves D3DFMT_UNKNOWN, which Direct3D 9 reads as the current display format.
        D3DDISPLAYMODE mode{};
        direct3D->GetAdapterDisplayMode(0, &mode);
        pp.BackBufferFormat = mode.Format;
    }
    // Direct3D 9 treats a count of 0 as 1.
    pp.BackBufferCount = 0;
    pp.MultiSampleType = D3DMULTISAMPLE_NONE;
    pp.MultiSampleQuality = 0;
    pp.SwapEffect = D3DSWAPEFFECT_FLIP;
    pp.hDeviceWindow = nullptr;
    pp.Windowed = fullScreen ? FALSE : TRUE;
    pp.EnableAutoDepthStencil = TRUE;
    pp.AutoDepthStencilFormat = D3DFMT_D24S8;
    pp.Flags = D3DPRESENTFLAG_LOCKABLE_BACKBUFFER;
    pp.FullScreen_RefreshRateInHz = 0;
    pp.PresentationInterval = D3DPRESENT_INTERVAL_DEFAULT;
    return pp;
}

// Hardware vertex processing first, then software on the same device type, then the reference device.
IDirect3DDevice9* CreateFirstDevice(CRenderContext* ctx, HWND window) {
    struct Attempt {
        D3DDEVTYPE type;
        DWORD behaviour;
    };
    const Attempt attempts[] = {
        {D3DDEVTYPE_HAL, D3DCREATE_HARDWARE_VERTEXPROCESSING},
        {D3DDEVTYPE_HAL, D3DCREATE_SOFTWARE_VERTEXPROCESSING},
        {D3DDEVTYPE_REF, D3DCREATE_SOFTWARE_VERTEXPROCESSING},
    };
    for (const Attempt& a : attempts) {
        // CreateDevice may write into the parameters it is given, so each attempt gets a fresh
        // copy and the stored set stays as requested for a later Reset.
        D3DPRESENT_PARAMETERS pp = ctx->PresentParams;
        if (SUCCEEDED(
                ctx->Direct3D->CreateDevice(ctx->Adapter, a.type, window, a.behaviour, &pp, &ctx->Device)))
            return ctx->Device;
        // Keeps the pointer null after a failure, so ReleaseDevice never releases a device that
        // was not made.
        ctx->Device = nullptr;
    }
    return nullptr;
}

void CreateGameFont(CRenderContext* ctx) {
    D3DXCreateFontA(ctx->Device, 0, 9, 500, 1, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, DEFAULT_QUALITY,
                    FF_SWISS | DEFAULT_PITCH, "ＭＳ Ｐゴシック", &ctx->Font);
}

} // namespace

// Lighting stays off here: the scenes that draw lit meshes turn it on around those draws.
void SetSunLight(IDirect3DDevice9* device) {
    D3DLIGHT9 light{};
    light.Type = D3DLIGHT_DIRECTIONAL;
    light.Diffuse = {1, 1, 1, 0};
    light.Specular = {1, 1, 1, 0};
    light.Ambient = {0, 0, 0, 0};
    // The direction the light travels: toward +x and down at 45°, so faces turned to -x or upward
    // are lit.
    light.Direction = D3DVECTOR(1, -1, 0);
    device->SetLight(0, &light);
    device->LightEnable(0, TRUE);
}

void SetFixedStates(IDirect3DDevice9* device) {
    device->SetRenderState(D3DRS_ZENABLE, TRUE);
    device->SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    // Blends source by its alpha over what is already there: at alpha 0.25 a pixel is a quarter
    // new colour and three quarters old. The result depends on draw order, so see-through things
    // belong after what lies behind them.
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);

    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    device->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    device->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
    // The colour arguments keep their defaults, texture and current, and at stage 0 current is the
    // vertex or lit colour.
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);

    // Both sides of every triangle are drawn, so winding order does not matter.
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);

    device->SetSamplerState(0, D3DSAMP_MIPFILTER, D3DTEXF_LINEAR);
    device->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
    device->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);

    device->SetRenderState(D3DRS_LIGHTING, FALSE);
    // Once lighting is on, the diffuse colour comes from the material set on the device, not from
    // the vertices.
    device->SetRenderState(D3DRS_DIFFUSEMATERIALSOURCE, D3DMCS_MATERIAL);
    device->SetRenderState(D3DRS_SPECULARENABLE, TRUE);

    device->SetFVF(D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1);
}

// The order matters: the present parameters need Direct3D to read the desktop format, and the
// states, light and font need the device. On either failure it shows a message and returns null
// with Direct3D null too.
IDirect3DDevice9* InitDevice(HWND window) {
    CRenderContext* ctx = &g_RenderContext;
    bool fullScreen = AskFullScreen();

    ctx->Direct3D = Direct3DCreate9(D3D_SDK_VERSION);
    if (!ctx->Direct3D) {
        MessageBoxA(nullptr, GameText("start.no_device").c_str(), "ERROR", MB_ICONERROR);
        return nullptr;
    }

    ctx->Adapter = 0;
    ctx->PresentParams = PresentParametersFor(ctx->Direct3D, fullScreen);

    if (!CreateFirstDevice(ctx, window)) {
        // The layer names what is missing and what the driver offered, in Japanese and English.
        MessageBoxA(nullptr, Direct3DFailureText(), "ERROR", MB_ICONERROR);
        ctx->Direct3D->Release();
        ctx->Direct3D = nullptr;
        return nullptr;
    }

    SetFixedStates(ctx->Device);
    SetSunLight(ctx->Device);
    CreateGameFont(ctx);
    return ctx->Device;
}

D3DXMATRIX* SetViewFromCamera(D3DXMATRIX* out, const D3DXMATRIX* cameraMatrix) {
    CRenderContext* ctx = &g_RenderContext;
    // Skips copying the matrix onto itself when the caller passes the context's own camera.
    if (cameraMatrix != &ctx->CameraMatrix) ctx->CameraMatrix = *cameraMatrix;
    // The view is the inverse of the camera's world pose: a camera at z = -10 gives a view that
    // moves the world by +10. The pose must therefore be invertible.
    D3DXMatrixInverse(&ctx->ViewMatrix, nullptr, &ctx->CameraMatrix);
    ctx->Device->SetTransform(D3DTS_VIEW, &ctx->ViewMatrix);
    *out = ctx->ViewMatrix;
    return out;
}

void BeginSceneAndClear(CRenderContext* ctx) {
    ctx->Device->BeginScene();
    // Depth 1.0 is the far plane, so whatever is drawn first in view passes the depth test.
    ctx->Device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, CLEAR_COLOR, 1.0f, 0);
}

void SetProjectionAndView(CRenderContext* ctx, int fovDegrees, const D3DXMATRIX* cameraWorld) {
    D3DXMatrixPerspectiveFovLH(&ctx->ProjMatrix, static_cast<float>(fovDegrees) * DEG_TO_RAD, ASPECT,
                               NEAR_PLANE, FAR_PLANE);
    ctx->Device->SetTransform(D3DTS_PROJECTION, &ctx->ProjMatrix);
    // Only receives the copy; the context keeps the view that later code can read.
    D3DXMATRIX view;
    SetViewFromCamera(&view, cameraWorld);
}

// Nothing the game holds is released around the reset: the layer keeps every resource across it.
void EndSceneAndPresent(CRenderContext* ctx) {
    ctx->Device->EndScene();
    // A failed present, such as after a lost device, resets with the parameters stored at
    // creation; that frame is not shown again.
    if (FAILED(ctx->Device->Present(nullptr, nullptr, nullptr, nullptr)))
        ctx->Device->Reset(&ctx->PresentParams);
}

// Releases in reverse order of creation, since the font uses the device and the device comes from
// Direct3D. Each pointer is tested and then cleared, so a second call, or one after a failed
// InitDevice, does nothing.
void ReleaseDevice() {
    CRenderContext* ctx = &g_RenderContext;
    if (ctx->Font) ctx->Font->Release();
    ctx->Font = nullptr;
    if (ctx->Device) ctx->Device->Release();
    ctx->Device = nullptr;
    if (ctx->Direct3D) ctx->Direct3D->Release();
    ctx->Direct3D = nullptr;
}
