// One battle frame's worth of effect quads: 4 000 DrawPrimitiveUP calls of one quad each, every one with
// its own world matrix as the particle effects set them, on the GL offscreen device and on the null
// device. The GL draws the frame took are reported as a counter. The GL case runs with smoke-sized quads
// (half-size 1, mostly the software rasteriser's fill) and with specks (half-size 0.01: the layer's own
// cost and the driver's per-draw work).
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/graphics/device.h"

namespace {

void DrawFrame(IDirect3DDevice9* device, benchmark::State& state, float h) {
    const D3DVERTEX_XYZ_DIFFUSE_TEX1 quad[4] = {{-h, h, 0, 0x80C8C8C8, 0, 0},
                                                {h, h, 0, 0x80C8C8C8, 1, 0},
                                                {h, -h, 0, 0x80C8C8C8, 1, 1},
                                                {-h, -h, 0, 0x80C8C8C8, 0, 1}};
    D3DXMATRIX view, projection, world;
    D3DXVECTOR3 eye{0, 5, -30}, at{0, 0, 0}, up{0, 1, 0};
    D3DXMatrixLookAtLH(&view, &eye, &at, &up);
    D3DXMatrixPerspectiveFovLH(&projection, D3DXToRadian(60), 4.0f / 3.0f, 0.2f, 2000);
    device->SetRenderState(D3DRS_LIGHTING, FALSE);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    for (auto _ : state) {
        device->BeginScene();
        device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF0000FF, 1.0f, 0);
        device->SetTransform(D3DTS_VIEW, &view);
        device->SetTransform(D3DTS_PROJECTION, &projection);
        device->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
        for (int i = 0; i < 4000; ++i) {
            D3DXMatrixTranslation(&world, float(i % 40) - 20, float(i / 40) * 0.2f, float(i % 7));
            device->SetTexture(0, nullptr);
            device->SetTransform(D3DTS_WORLD, &world);
            device->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, quad, sizeof quad[0]);
        }
        device->SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
        device->EndScene();
        device->Present(nullptr, nullptr, nullptr, nullptr);
        benchmark::DoNotOptimize(TakeNullDrawRecords(device));
    }
    D3DDeviceCounters counters = device->FrameCounters();
    state.counters["gl_draws"] = counters.glDraws;
    state.counters["state_changes"] = counters.stateChanges;
    state.SetItemsProcessed(state.iterations() * 4000);
}

void BM_FourThousandQuads_Gl(benchmark::State& state) {
    IDirect3DDevice9* device = CreateOffscreenDevice();
    if (!device) {
        state.SkipWithError("no OpenGL 3.3 core device on this video driver");
        return;
    }
    DrawFrame(device, state, float(state.range(0)) / 100.0f);
    device->Release();
}

void BM_FourThousandQuads_Null(benchmark::State& state) {
    IDirect3DDevice9* device = CreateNullDevice();
    DrawFrame(device, state, 1.0f);
    device->Release();
}

} // namespace

// Argument: the quads' half-size in hundredths of a unit.
BENCHMARK(BM_FourThousandQuads_Gl)->Arg(100)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FourThousandQuads_Null)->Unit(benchmark::kMicrosecond);
