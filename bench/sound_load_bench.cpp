// Loading the game's music into its sound buffers, as the title, the garage and a mission's start do
// before their first frame: the file read, the buffer made and filled. The longer pieces must not cost
// those first frames much.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/sound.h"
#include "platform/sound/direct_sound.h"

namespace {

// bench_sound_load_bench sits in <build>/bench; the data in <build>/data.
std::string DataFile(const char* name) {
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "data/sound/BGM" / name)
        .string();
}

void BM_LoadMusic(benchmark::State& state, const char* name) {
    SoundUseVirtualClock();
    DirectSoundCreate8(nullptr, &g_SoundDevice, nullptr);
    const std::string path = DataFile(name);
    for (auto _ : state) {
        CSound sound;
        sound.Load(path.c_str());
        benchmark::DoNotOptimize(sound.Buffer);
        if (sound.Buffer) sound.Buffer->Release();
    }
    state.counters["MB"] = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
    g_SoundDevice->Release();
    g_SoundDevice = nullptr;
}
BENCHMARK_CAPTURE(BM_LoadMusic, title, "Title.wav")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadMusic, garage, "Menu.wav")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadMusic, battle, "BattleBGM.wav")->Unit(benchmark::kMillisecond);

} // namespace
