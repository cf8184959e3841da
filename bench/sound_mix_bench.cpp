// The mixer's share of a frame: one 16 ms tick of the virtual clock with a battle's worth of looping
// voices (music, every tank's drive and engine noise, a few effects) in the formats the game's files may
// have, against the 16 ms the whole frame has.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/sound/direct_sound.h"

namespace {

IDirectSoundBuffer* MakeBuffer(IDirectSound8* device, WORD channels, DWORD rate, WORD bits) {
    WAVEFORMATEX format{WAVE_FORMAT_PCM,
                        channels,
                        rate,
                        rate * channels * bits / 8,
                        static_cast<WORD>(channels * bits / 8),
                        bits,
                        0};
    DSBUFFERDESC desc{};
    desc.dwSize = sizeof desc;
    desc.dwFlags = DSBCAPS_CTRLVOLUME | DSBCAPS_CTRLPAN;
    desc.dwBufferBytes = rate * format.nBlockAlign * 2;
    desc.lpwfxFormat = &format;
    IDirectSoundBuffer* buffer = nullptr;
    device->CreateSoundBuffer(&desc, &buffer, nullptr);
    return buffer;
}

void BM_MixOneFrame(benchmark::State& state) {
    SoundUseVirtualClock();
    IDirectSound8* device = nullptr;
    DirectSoundCreate8(nullptr, &device, nullptr);
    std::vector<IDirectSoundBuffer*> buffers;
    const int voices = static_cast<int>(state.range(0));
    for (int i = 0; i < voices; ++i) {
        IDirectSoundBuffer* buffer = i % 3 == 0   ? MakeBuffer(device, 2, 44100, 16)
                                     : i % 3 == 1 ? MakeBuffer(device, 1, 22050, 16)
                                                  : MakeBuffer(device, 1, 11025, 8);
        buffer->SetVolume(-(i * 300) % 4000);
        buffer->SetPan((i % 5 - 2) * 1000);
        buffer->Play(0, 0, DSBPLAY_LOOPING);
        buffers.push_back(buffer);
    }
    for (auto _ : state) SoundAdvanceVirtualClock();
    state.counters["voices"] = voices;
    for (IDirectSoundBuffer* buffer : buffers) buffer->Release();
    device->Release();
}
BENCHMARK(BM_MixOneFrame)->Arg(0)->Arg(1)->Arg(24)->Arg(64)->Unit(benchmark::kMicrosecond);

} // namespace
