// The Direct3D 9 device as the game uses it, over OpenGL 3.3 core (or over nothing: the null backend).
//
// Use: Direct3DCreate9, then CreateDevice for the game's window; set states, transforms, the light and
// materials; each frame BeginScene, Clear, draws, EndScene, Present. Only the states the game sets exist.
//
// Under the hood: every render, texture-stage and sampler state lives in one packed value, cached; the
// shaders do the fixed-function work (one directional light, material colours, texture × diffuse, the
// COUNT2 texture transform). DrawPrimitiveUP quads are transformed on the CPU and consecutive ones with
// the same packed state and texture are merged into one GL draw, flushed when either changes or at
// EndScene. The back buffer is a framebuffer object (24-bit depth, 8-bit stencil) that Present draws into
// the window, letterboxed: 640×480, or more pixels at another render scale (display_choice.h), which the
// game never sees: its coordinates stay those of a 640×480 screen. The device counts GL draws, state
// changes and uploads per frame.
//
// The null backend runs the same calls with no window and no GL: it keeps states and counters and records
// what was drawn, for tests that need no pixels. Not thread safe: the main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/base/d3dx_math.h"
#include "platform/base/win_types.h"

constexpr UINT D3D_SDK_VERSION = 32;

constexpr HRESULT D3D_OK = 0;
constexpr HRESULT D3DERR_INVALIDCALL = static_cast<HRESULT>(0x8876086Cu);
constexpr HRESULT D3DERR_NOTAVAILABLE = static_cast<HRESULT>(0x8876086Au);
constexpr HRESULT D3DERR_DEVICELOST = static_cast<HRESULT>(0x88760868u);
constexpr HRESULT D3DERR_DEVICENOTRESET = static_cast<HRESULT>(0x88760869u);

enum D3DFORMAT : DWORD {
    D3DFMT_UNKNOWN = 0,
    D3DFMT_A8R8G8B8 = 21,
    D3DFMT_X8R8G8B8 = 22,
    D3DFMT_D24S8 = 75,
};

enum D3DDEVTYPE : DWORD { D3DDEVTYPE_HAL = 1, D3DDEVTYPE_REF = 2 };

constexpr DWORD D3DCREATE_MULTITHREADED = 0x4;
constexpr DWORD D3DCREATE_SOFTWARE_VERTEXPROCESSING = 0x20;
constexpr DWORD D3DCREATE_HARDWARE_VERTEXPROCESSING = 0x40;

enum D3DSWAPEFFECT : DWORD { D3DSWAPEFFECT_DISCARD = 1, D3DSWAPEFFECT_FLIP = 2, D3DSWAPEFFECT_COPY = 3 };
enum D3DMULTISAMPLE_TYPE : DWORD { D3DMULTISAMPLE_NONE = 0 };
enum D3DPOOL : DWORD { D3DPOOL_DEFAULT = 0, D3DPOOL_MANAGED = 1, D3DPOOL_SYSTEMMEM = 2 };

constexpr DWORD D3DPRESENTFLAG_LOCKABLE_BACKBUFFER = 0x1;
constexpr UINT D3DPRESENT_INTERVAL_DEFAULT = 0;
constexpr UINT D3DPRESENT_INTERVAL_IMMEDIATE = 0x80000000u;

struct D3DPRESENT_PARAMETERS {
    UINT BackBufferWidth;
    UINT BackBufferHeight;
    D3DFORMAT BackBufferFormat;
    UINT BackBufferCount;
    D3DMULTISAMPLE_TYPE MultiSampleType;
    DWORD MultiSampleQuality;
    D3DSWAPEFFECT SwapEffect;
    HWND hDeviceWindow;
    BOOL Windowed;
    BOOL EnableAutoDepthStencil;
    D3DFORMAT AutoDepthStencilFormat;
    DWORD Flags;
    UINT FullScreen_RefreshRateInHz;
    UINT PresentationInterval;
};

struct D3DDISPLAYMODE {
    UINT Width;
    UINT Height;
    UINT RefreshRate;
    D3DFORMAT Format;
};

enum D3DRENDERSTATETYPE : DWORD {
    D3DRS_ZENABLE = 7,
    D3DRS_ZWRITEENABLE = 14,
    D3DRS_SRCBLEND = 19,
    D3DRS_DESTBLEND = 20,
    D3DRS_CULLMODE = 22,
    D3DRS_ALPHABLENDENABLE = 27,
    D3DRS_SPECULARENABLE = 29,
    D3DRS_LIGHTING = 137,
    D3DRS_AMBIENT = 139,
    D3DRS_NORMALIZENORMALS = 143,
    D3DRS_DIFFUSEMATERIALSOURCE = 145,
};

enum D3DBLEND : DWORD {
    D3DBLEND_ZERO = 1,
    D3DBLEND_ONE = 2,
    D3DBLEND_SRCALPHA = 5,
    D3DBLEND_INVSRCALPHA = 6,
};

enum D3DCULL : DWORD { D3DCULL_NONE = 1, D3DCULL_CW = 2, D3DCULL_CCW = 3 };
enum D3DMATERIALCOLORSOURCE : DWORD { D3DMCS_MATERIAL = 0, D3DMCS_COLOR1 = 1, D3DMCS_COLOR2 = 2 };

enum D3DTEXTURESTAGESTATETYPE : DWORD {
    D3DTSS_COLOROP = 1,
    D3DTSS_COLORARG1 = 2,
    D3DTSS_COLORARG2 = 3,
    D3DTSS_ALPHAOP = 4,
    D3DTSS_ALPHAARG1 = 5,
    D3DTSS_ALPHAARG2 = 6,
    D3DTSS_TEXTURETRANSFORMFLAGS = 24,
};

enum D3DTEXTUREOP : DWORD {
    D3DTOP_DISABLE = 1,
    D3DTOP_SELECTARG1 = 2,
    D3DTOP_SELECTARG2 = 3,
    D3DTOP_MODULATE = 4,
};

constexpr DWORD D3DTA_DIFFUSE = 0;
constexpr DWORD D3DTA_CURRENT = 1;
constexpr DWORD D3DTA_TEXTURE = 2;

enum D3DTEXTURETRANSFORMFLAGS : DWORD { D3DTTFF_DISABLE = 0, D3DTTFF_COUNT2 = 2 };

enum D3DSAMPLERSTATETYPE : DWORD {
    D3DSAMP_ADDRESSU = 1,
    D3DSAMP_ADDRESSV = 2,
    D3DSAMP_MAGFILTER = 5,
    D3DSAMP_MINFILTER = 6,
    D3DSAMP_MIPFILTER = 7,
};

enum D3DTEXTUREFILTERTYPE : DWORD { D3DTEXF_NONE = 0, D3DTEXF_POINT = 1, D3DTEXF_LINEAR = 2 };
enum D3DTEXTUREADDRESS : DWORD { D3DTADDRESS_WRAP = 1, D3DTADDRESS_CLAMP = 3 };

enum D3DTRANSFORMSTATETYPE : DWORD {
    D3DTS_VIEW = 2,
    D3DTS_PROJECTION = 3,
    D3DTS_TEXTURE0 = 16,
    D3DTS_WORLD = 256,
};

enum D3DPRIMITIVETYPE : DWORD {
    D3DPT_TRIANGLELIST = 4,
    D3DPT_TRIANGLESTRIP = 5,
    D3DPT_TRIANGLEFAN = 6,
};

constexpr DWORD D3DFVF_XYZ = 0x002;
constexpr DWORD D3DFVF_NORMAL = 0x010;
constexpr DWORD D3DFVF_DIFFUSE = 0x040;
constexpr DWORD D3DFVF_TEX1 = 0x100;

constexpr DWORD D3DCLEAR_TARGET = 0x1;
constexpr DWORD D3DCLEAR_ZBUFFER = 0x2;
constexpr DWORD D3DCLEAR_STENCIL = 0x4;

struct D3DCOLORVALUE {
    float r, g, b, a;
};

enum D3DLIGHTTYPE : DWORD { D3DLIGHT_POINT = 1, D3DLIGHT_SPOT = 2, D3DLIGHT_DIRECTIONAL = 3 };

struct D3DLIGHT9 {
    D3DLIGHTTYPE Type;
    D3DCOLORVALUE Diffuse;
    D3DCOLORVALUE Specular;
    D3DCOLORVALUE Ambient;
    D3DVECTOR Position;
    D3DVECTOR Direction;
    float Range;
    float Falloff;
    float Attenuation0;
    float Attenuation1;
    float Attenuation2;
    float Theta;
    float Phi;
};

struct D3DMATERIAL9 {
    D3DCOLORVALUE Diffuse;
    D3DCOLORVALUE Ambient;
    D3DCOLORVALUE Specular;
    D3DCOLORVALUE Emissive;
    float Power;
};

// The vertex of DrawPrimitiveUP: D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1, 24 bytes.
struct D3DVERTEX_XYZ_DIFFUSE_TEX1 {
    float x, y, z;
    D3DCOLOR color;
    float u, v;
};
static_assert(sizeof(D3DVERTEX_XYZ_DIFFUSE_TEX1) == 24);

// What a device did in one frame (BeginScene to Present), for --stats and the tests.
struct D3DDeviceCounters {
    std::uint32_t glDraws = 0;         // draw calls that reached the GPU (or would have, null backend)
    std::uint32_t stateChanges = 0;    // packed state or texture changes that reached the GPU
    std::uint32_t uploads = 0;         // texture and buffer uploads
    std::uint32_t primitivesUP = 0;    // DrawPrimitiveUP calls made by the game
    std::uint32_t meshSubsets = 0;     // DrawSubset calls made by the game
    std::uint32_t sprites = 0;         // ID3DXSprite::Draw calls
    std::uint32_t textDraws = 0;       // ID3DXFont::DrawTextA calls
    std::uint32_t triangles = 0;       // triangles of those draws
    std::uint32_t culledTriangles = 0; // of which the GL backend left out, their mesh or chunk out of view
    std::uint32_t unchainedDraws = 0;  // mesh draws sampled without their mip chain, magnified everywhere
};

class IDirect3DTexture9;
struct MeshGeometry;

class IDirect3DDevice9 : public IUnknownLike {
public:
    virtual HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value) = 0;
    virtual HRESULT GetRenderState(D3DRENDERSTATETYPE state, DWORD* value) = 0;
    virtual HRESULT SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value) = 0;
    virtual HRESULT SetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD value) = 0;
    virtual HRESULT SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) = 0;
    virtual HRESULT GetTransform(D3DTRANSFORMSTATETYPE state, D3DMATRIX* matrix) = 0;
    virtual HRESULT SetLight(DWORD index, const D3DLIGHT9* light) = 0;
    virtual HRESULT LightEnable(DWORD index, BOOL enable) = 0;
    virtual HRESULT SetMaterial(const D3DMATERIAL9* material) = 0;
    // Null unbinds: draws then use the diffuse colour alone.
    virtual HRESULT SetTexture(DWORD stage, IDirect3DTexture9* texture) = 0;
    virtual HRESULT SetFVF(DWORD fvf) = 0;
    // Only D3DPT_TRIANGLEFAN of 24-byte XYZ|DIFFUSE|TEX1 vertices is supported (what the game draws).
    virtual HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT primitiveCount, const void* vertices,
                                    UINT stride) = 0;
    // rects must be null (count 0): the whole target is cleared.
    virtual HRESULT Clear(DWORD count, const void* rects, DWORD flags, D3DCOLOR color, float z,
                          DWORD stencil) = 0;
    virtual HRESULT BeginScene() = 0;
    virtual HRESULT EndScene() = 0;
    virtual HRESULT Present(const RECT* src, const RECT* dst, HWND window, const void* dirty) = 0;
    virtual HRESULT Reset(D3DPRESENT_PARAMETERS* params) = 0;

    // Layer-internal: the mesh draws one range of its geometry with the current states.
    virtual void DrawGeometry(MeshGeometry& geometry, UINT firstIndex, UINT indexCount) = 0;
    // Layer-internal: frees what the device keeps for a geometry (its buffers). Safe to call twice.
    virtual void ForgetGeometry(MeshGeometry& geometry) = 0;

    // The counters of the last presented frame.
    virtual D3DDeviceCounters FrameCounters() const = 0;
    // The back buffer as it stands: ARGB, the top row first, 640×480 at the authentic render scale
    // (display_choice.h) and the device's own pixels at another. False on the null backend.
    virtual bool ReadBackBuffer(std::vector<std::uint32_t>& argb) = 0;
    // The picture as the window shows it: the back buffer letterboxed into the window's size with black
    // bars, or the back buffer itself where the two agree. ARGB, the top row first.
    virtual bool ReadPresentedPicture(std::vector<std::uint32_t>& argb, int* width, int* height) {
        *width = 640;
        *height = 480;
        return ReadBackBuffer(argb);
    }
};

class IDirect3D9 : public IUnknownLike {
public:
    virtual HRESULT GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* mode) = 0;
    virtual HRESULT CreateDevice(UINT adapter, D3DDEVTYPE type, HWND focusWindow, DWORD behaviorFlags,
                                 D3DPRESENT_PARAMETERS* params, IDirect3DDevice9** device) = 0;
};

using LPDIRECT3D9 = IDirect3D9*;
using LPDIRECT3DDEVICE9 = IDirect3DDevice9*;

IDirect3D9* Direct3DCreate9(UINT sdkVersion);

// Layer control: every device created from now on is a null device (the same calls, nothing drawn, no GL),
// for long scripted runs that are checked through the game's state rather than its pixels.
void Direct3DUseNullBackend();

// Why the last CreateDevice failed, for the player's message box: what is missing (an OpenGL 3.3 core
// context) and what the driver offered instead, in Japanese and then English. Empty before any failure.
const char* Direct3DFailureText();

// For tests and tools: a device with no window and no GL that keeps states and counters. The game's own
// null device (Direct3DUseNullBackend) has nobody to hand its draw records to and keeps none.
enum class NullRecords { KEPT, NOT_KEPT };
IDirect3DDevice9* CreateNullDevice(NullRecords records = NullRecords::KEPT);

// For tests and tools: a GL device with its own hidden window on the current SDL video driver (the
// offscreen driver in headless runs), 640×480 unless asked otherwise. One that follows the display
// choice (display_choice.h) draws with the pixels the game's device would have in such a window, so that
// a benchmark can draw the game's picture at a render scale; the others draw the authentic picture. Null,
// with the reason on stderr, when GL 3.3 core is missing.
struct OffscreenShape {
    int windowWidth = 640, windowHeight = 480;
    bool followsDisplayChoice = false;
};
IDirect3DDevice9* CreateOffscreenDevice(const OffscreenShape& shape = {});
// While off, the device takes every call as usual (states, uploads, counters, the null backend's
// records) but hands no draw to its backend: frames whose pictures nobody looks at cost no rasterising.
// A frame's picture depends only on its own draws once its Clear has run, so drawing may be turned on
// again at any frame. On by default.
void DeviceSetDrawing(IDirect3DDevice9* device, bool drawing);

// What the null backend saw of one draw (DrawPrimitiveUP batch member, DrawGeometry, sprite or glyph).
struct NullDrawRecord {
    enum Source { PRIMITIVE_UP, GEOMETRY, SPRITE, TEXT } source;
    const IDirect3DTexture9* texture;
    D3DMATRIX world;
    UINT count; // primitives (PRIMITIVE_UP), indices (GEOMETRY), 1 otherwise
};
// Every draw the null device recorded since its creation or the last call of this function (which clears
// the record); a run that never takes them keeps the newest 65 536 to 131 072. Empty for a device of
// another backend.
std::vector<NullDrawRecord> TakeNullDrawRecords(IDirect3DDevice9* device);
