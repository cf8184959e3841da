// The SDL audio device, the virtual 16 ms clock and the WAV capture of everything mixed.
//
// The virtual clock keeps the number of frames mixed after n ticks at exactly floor(n × 44 100 × 16 / 1000),
// so each tick mixes 705 or 706 frames and a long run never drifts from its frame count. SDL's "dummy"
// driver plays nowhere at its own pace; it is treated as no device, so such runs stay reproducible.
//
// The device is opened on a thread of its own: on a machine without sound hardware the audio drivers take
// a tenth of a second to give up, which the title's first frame need not wait for. Until the opening has
// ended nothing is mixed; the virtual clock's first tick waits for it, so that clock still mixes from the
// start whether a device was found or not.
#include "platform/sound/internal/audio_output.h"

#include <SDL.h>
#include <unistd.h>

#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cerrno>
#include <cstring>
#include <string>

#include "platform/files/output_file.h"
#include "platform/sound/direct_sound.h"
#include "platform/sound/internal/alsa_quiet.h"
#include "platform/sound/internal/mixer.h"

static_assert(std::endian::native == std::endian::little, "the capture writes samples as they lie in memory");

namespace {

using Guard = std::lock_guard<std::mutex>;

constexpr int DEVICE_FRAMES = 1024;
constexpr std::uint64_t TICK_FRAMES_NUMERATOR = MIXER_RATE * 16;
constexpr std::uint64_t TICK_FRAMES_DENOMINATOR = 1000;
constexpr int MAX_TICK_FRAMES = static_cast<int>(TICK_FRAMES_NUMERATOR / TICK_FRAMES_DENOMINATOR) + 1;
constexpr long WAV_HEADER_BYTES = 44;

struct OutputState {
    bool virtualOnly = false;
    bool open = false;
    // OpenDevice while it runs, waited for by the main thread only. An SDL thread, so that what SDL keeps
    // per thread (the text of its last error) goes with it.
    SDL_Thread* opening = nullptr;
    SDL_AudioDeviceID device = 0;
    std::uint64_t mixedFrames = 0;
    std::uint64_t ticks = 0;
    std::FILE* capture = nullptr;
    std::uint64_t capturedFrames = 0;
    std::string captureError; // the first write that failed, said when the capture is finished
};

// Never destroyed, like the mixer: the callback thread may outlive the program's statics.
OutputState& Output() {
    static OutputState* state = new OutputState;
    return *state;
}

void Put16(BYTE* p, unsigned value) {
    p[0] = static_cast<BYTE>(value);
    p[1] = static_cast<BYTE>(value >> 8);
}

void Put32(BYTE* p, std::uint32_t value) {
    Put16(p, value & 0xFFFF);
    Put16(p + 2, value >> 16);
}

// Caller holds the sound lock. Only the first error is kept: the ones after it follow from it.
void NoteCaptureError() {
    if (Output().captureError.empty()) Output().captureError = std::strerror(errno);
}

void WriteWavHeader(std::FILE* file, std::uint64_t frames) {
    const auto dataBytes = static_cast<std::uint32_t>(frames * 4);
    BYTE header[WAV_HEADER_BYTES];
    std::memcpy(header, "RIFF", 4);
    Put32(header + 4, 36 + dataBytes);
    std::memcpy(header + 8, "WAVEfmt ", 8);
    Put32(header + 16, 16);
    Put16(header + 20, WAVE_FORMAT_PCM);
    Put16(header + 22, MIXER_CHANNELS);
    Put32(header + 24, MIXER_RATE);
    Put32(header + 28, MIXER_RATE * 4);
    Put16(header + 32, 4);
    Put16(header + 34, 16);
    std::memcpy(header + 36, "data", 4);
    Put32(header + 40, dataBytes);
    if (std::fseek(file, 0, SEEK_SET) != 0 || std::fwrite(header, 1, sizeof header, file) != sizeof header)
        NoteCaptureError();
}

// Caller holds the sound lock.
void Render(std::int16_t* out, int frames) {
    OutputState& state = Output();
    MixVoices(out, frames);
    state.mixedFrames += static_cast<std::uint64_t>(frames);
    if (state.capture) {
        if (std::fwrite(out, sizeof(std::int16_t) * MIXER_CHANNELS, static_cast<std::size_t>(frames),
                        state.capture) != static_cast<std::size_t>(frames))
            NoteCaptureError();
        state.capturedFrames += static_cast<std::uint64_t>(frames);
    }
}

void AudioCallback(void*, Uint8* stream, int length) {
    Guard guard(SoundLock());
    Render(reinterpret_cast<std::int16_t*>(stream),
           length / static_cast<int>(sizeof(std::int16_t) * MIXER_CHANNELS));
}

// Caller holds the sound lock.
// True when everything captured reached the file.
bool FinishCaptureLocked() {
    OutputState& state = Output();
    if (!state.capture) return state.captureError.empty();
    WriteWavHeader(state.capture, state.capturedFrames);
    if (std::fclose(state.capture) != 0) NoteCaptureError();
    state.capture = nullptr;
    return state.captureError.empty();
}

void ShutDownAtExit() {
    {
        Guard guard(SoundLock());
        FinishCaptureLocked();
    }
    AudioOutputClose();
}

void RegisterExitHandler() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    // The handler must run before the statics it uses are destroyed, so they are built first.
    SoundLock();
    Output();
    std::atexit(ShutDownAtExit);
}

SDL_AudioDeviceID OpenDevice() {
    KeepAlsaQuiet();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "sound: no audio (%s); playing silently\n", SDL_GetError());
        return 0;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    if (driver && std::strcmp(driver, "dummy") == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return 0;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = MIXER_RATE;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = MIXER_CHANNELS;
    wanted.samples = DEVICE_FRAMES;
    wanted.callback = AudioCallback;
    SDL_AudioSpec obtained{};
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device == 0) {
        std::fprintf(stderr, "sound: cannot open the audio device (%s); playing silently\n", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    return device;
}

// The opening thread's work: the device, then playing on it.
int OpenInBackground(void*) {
    const SDL_AudioDeviceID device = OpenDevice();
    {
        Guard guard(SoundLock());
        Output().device = device;
    }
    if (device != 0) SDL_PauseAudioDevice(device, 0);
    return 0;
}

// The main thread's wait for the opening thread, when there is one.
void FinishOpening() {
    OutputState& state = Output();
    if (state.opening == nullptr) return;
    SDL_WaitThread(state.opening, nullptr);
    state.opening = nullptr;
}

} // namespace

void AudioOutputOpen() {
    RegisterExitHandler();
    bool virtualOnly;
    {
        Guard guard(SoundLock());
        OutputState& state = Output();
        if (state.open) return;
        state.open = true;
        state.device = 0;
        state.mixedFrames = 0;
        state.ticks = 0;
        virtualOnly = state.virtualOnly;
    }
    if (virtualOnly) return;
    Output().opening = SDL_CreateThread(OpenInBackground, "audio open", nullptr);
    // Without a thread the opening is done here, as it always could be.
    if (Output().opening == nullptr) OpenInBackground(nullptr);
}

void AudioOutputClose() {
    FinishOpening();
    SDL_AudioDeviceID device;
    {
        Guard guard(SoundLock());
        OutputState& state = Output();
        device = state.device;
        state.device = 0;
        state.open = false;
    }
    // Outside the lock: closing waits for a callback that may be waiting for the lock.
    if (device != 0) {
        SDL_CloseAudioDevice(device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SoundUseVirtualClock() {
    Guard guard(SoundLock());
    Output().virtualOnly = true;
}

void SoundAdvanceVirtualClock() {
    FinishOpening();
    Guard guard(SoundLock());
    OutputState& state = Output();
    if (!state.open || state.device != 0) return;
    ++state.ticks;
    const std::uint64_t target = state.ticks * TICK_FRAMES_NUMERATOR / TICK_FRAMES_DENOMINATOR;
    std::int16_t out[MAX_TICK_FRAMES * MIXER_CHANNELS];
    Render(out, static_cast<int>(target - state.mixedFrames));
}

bool SoundCaptureTo(const char* path, std::string* why) {
    RegisterExitHandler();
    const int fd = OpenOutput(path, OutputKind::FILE_ONLY, why);
    std::FILE* file = fd < 0 ? nullptr : fdopen(fd, "wb");
    if (!file) {
        if (fd >= 0) {
            *why = std::strerror(errno);
            close(fd);
        }
        return false;
    }
    Guard guard(SoundLock());
    FinishCaptureLocked();
    Output().captureError.clear();
    WriteWavHeader(file, 0);
    Output().capture = file;
    Output().capturedFrames = 0;
    return true;
}

bool SoundFinishCapture(std::string* why) {
    Guard guard(SoundLock());
    const bool written = FinishCaptureLocked();
    *why = Output().captureError;
    return written;
}

std::uint64_t SoundMixedFrames() {
    Guard guard(SoundLock());
    return Output().mixedFrames;
}

bool SoundHasAudioDevice() {
    Guard guard(SoundLock());
    return Output().device != 0;
}
