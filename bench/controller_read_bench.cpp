// The controller's share of a frame: SDL asked for the controllers' state, the one in use read into the
// battle layout's keys and its aim, with the harness's virtual controller plugged in and its left stick
// and right stick pushed, against the 16 ms the whole frame has.
#include <benchmark/benchmark.h>

#include <SDL2/SDL_gamecontroller.h>

#include <cstdio>
#include <string>

#include "platform/harness/internal/virtual_pad.h"
#include "platform/window/game_pad.h"

namespace {

void BM_ReadTheControllerForAFrame(benchmark::State& state) {
    std::string error;
    if (!VirtualPadConnect(&error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    VirtualPadAxis(SDL_CONTROLLER_AXIS_LEFTY, -32767, &error);
    VirtualPadAxis(SDL_CONTROLLER_AXIS_RIGHTX, 20000, &error);
    for (auto _ : state) PadPrepareFrame(PadLayout::BATTLE);
    VirtualPadDisconnect();
    PadPrepareFrame(PadLayout::BATTLE);
}
BENCHMARK(BM_ReadTheControllerForAFrame);

} // namespace
