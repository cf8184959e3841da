// What one full-screen pass costs Mesa's software rasteriser on the offscreen GL device, with the game's
// back buffer, depth buffer and fixed states: the least any picture of the game can cost, against which
// the battle frame (battle_frame_gl_bench) is weighed. Four kinds of pass:
//
//   trilinear       a 256 × 256 texture of the game's minified 1.5 texels to the pixel, as the desert
//                   a little way off is: between two mip levels
//   bilinear        the same without its mip chain (the sky and the screen pictures are sampled so)
//   flat            no texture, the vertex colour alone
//   depth_rejected  a flat pass behind one already drawn, turned away by the depth test
//
// Each iteration times a frame with eight passes and the same frame without them (clear, the pass in
// front for the depth case, the read-back that waits for the rasteriser) and reports the difference per
// pass, so the clear and the wait are left out. One rasteriser thread unless LP_NUM_THREADS says
// otherwise, as the battle frame's first figure is.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/device_setup.h"
#include "engine/render_context.h"
#include "platform/graphics/device.h"
#include "platform/graphics/texture.h"
#include "platform/window/window.h"

namespace {

constexpr int kPasses = 8;
constexpr float kTexelsPerPixel = 1.5f;
constexpr const char* kTexture = "./data/xfile/Texture/tank_camo.png";
constexpr float kNear = 0.2f, kFar = 0.8f;

enum class Pass { TRILINEAR, BILINEAR, FLAT, DEPTH_REJECTED };

IDirect3DDevice9* Device() {
    static IDirect3DDevice9* device = [] {
        setenv("LP_NUM_THREADS", "0", 0);
        WindowUseHeadless();
        IDirect3DDevice9* made = CreateOffscreenDevice();
        if (made) SetFixedStates(made);
        return made;
    }();
    return device;
}

IDirect3DTexture9* Texture() {
    static IDirect3DTexture9* texture = [] {
        IDirect3DTexture9* made = nullptr;
        if (FAILED(D3DXCreateTextureFromFileA(Device(), kTexture, &made))) made = nullptr;
        return made;
    }();
    return texture;
}

// The whole screen at depth z: with identity transforms the corners are the clip volume's.
void FullScreen(IDirect3DDevice9* device, float z, float uvSpan) {
    const float u = uvSpan, v = uvSpan * 480.0f / 640.0f;
    const D3DVERTEX_XYZ_DIFFUSE_TEX1 quad[4] = {{-1, 1, z, 0xFFFFFFFF, 0, 0},
                                                {1, 1, z, 0xFFFFFFFF, u, 0},
                                                {1, -1, z, 0xFFFFFFFF, u, v},
                                                {-1, -1, z, 0xFFFFFFFF, 0, v}};
    device->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, quad, sizeof quad[0]);
}

void UseIdentityTransforms(IDirect3DDevice9* device) {
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    device->SetTransform(D3DTS_WORLD, &identity);
    device->SetTransform(D3DTS_VIEW, &identity);
    device->SetTransform(D3DTS_PROJECTION, &identity);
}

void UseSampling(IDirect3DDevice9* device, Pass pass) {
    const bool textured = pass == Pass::TRILINEAR || pass == Pass::BILINEAR;
    device->SetTexture(0, textured ? Texture() : nullptr);
    device->SetSamplerState(0, D3DSAMP_MIPFILTER, pass == Pass::TRILINEAR ? D3DTEXF_LINEAR : D3DTEXF_NONE);
}

void DrawFrame(IDirect3DDevice9* device, Pass pass, int passes, std::vector<std::uint32_t>& pixels) {
    CRenderContext* ctx = &g_RenderContext;
    ctx->Device = device;
    BeginSceneAndClear(ctx);
    UseIdentityTransforms(device);
    if (pass == Pass::DEPTH_REJECTED) {
        UseSampling(device, Pass::FLAT);
        FullScreen(device, kNear, 0);
    }
    UseSampling(device, pass);
    const float span = 640.0f * kTexelsPerPixel / 256.0f;
    for (int i = 0; i < passes; ++i) FullScreen(device, pass == Pass::DEPTH_REJECTED ? kFar : kNear, span);
    EndSceneAndPresent(ctx);
    device->ReadBackBuffer(pixels);
}

double SecondsOf(IDirect3DDevice9* device, Pass pass, int passes, std::vector<std::uint32_t>& pixels) {
    const auto start = std::chrono::steady_clock::now();
    DrawFrame(device, pass, passes, pixels);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_FullScreenPassGl(benchmark::State& state, Pass pass) {
    IDirect3DDevice9* device = Device();
    if (!device || !Texture()) {
        state.SkipWithError("no offscreen GL device or no texture");
        return;
    }
    std::vector<std::uint32_t> pixels;
    for (int warm = 0; warm < 3; ++warm) DrawFrame(device, pass, kPasses, pixels); // programs built
    for (auto _ : state) {
        const double without = SecondsOf(device, pass, 0, pixels);
        const double with = SecondsOf(device, pass, kPasses, pixels);
        state.SetIterationTime(std::max(0.0, with - without) / kPasses);
    }
    const char* threads = std::getenv("LP_NUM_THREADS");
    state.SetLabel(std::string("rasteriser threads: ") + (std::atoi(threads) == 0 ? "1" : threads));
}

BENCHMARK_CAPTURE(BM_FullScreenPassGl, trilinear, Pass::TRILINEAR)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MinTime(1.0);
BENCHMARK_CAPTURE(BM_FullScreenPassGl, bilinear, Pass::BILINEAR)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MinTime(1.0);
BENCHMARK_CAPTURE(BM_FullScreenPassGl, flat, Pass::FLAT)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MinTime(1.0);
BENCHMARK_CAPTURE(BM_FullScreenPassGl, depth_rejected, Pass::DEPTH_REJECTED)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MinTime(1.0);

} // namespace
