// Private to the sound layer: the mixer. Every secondary buffer owns one MixerVoice and registers it while
// it exists; MixVoices sums the voices that are playing into the output format (44 100 Hz, stereo, signed
// 16-bit), converting 8- or 16-bit, mono or stereo samples at any rate by linear resampling, applying each
// voice's gains and the master gains, and clipping.
//
// Locking: one mutex (SoundLock) guards every voice, the voice list, the master gains and the output
// state. The SDL audio callback holds it while it mixes; every buffer operation of the game takes it too.
// The functions below expect the caller to hold it, except SoundLock itself.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

#include "platform/base/win_types.h"
#include "platform/sound/direct_sound.h"

constexpr DWORD MIXER_RATE = 44100;
constexpr int MIXER_CHANNELS = 2;

// Sample bytes straight from calloc, which hands over fresh pages already zero: a new buffer's silence
// then costs no pass of its own over a piece of music's megabytes before the file is read into them.
// Value-initialising a byte writes nothing; zero is what calloc gave.
template <typename T> struct ZeroedAllocator {
    using value_type = T;
    ZeroedAllocator() = default;
    template <typename U> ZeroedAllocator(const ZeroedAllocator<U>&) {}
    T* allocate(std::size_t n) {
        if (void* p = std::calloc(n, sizeof(T))) return static_cast<T*>(p);
        throw std::bad_alloc();
    }
    void deallocate(T* p, std::size_t) { std::free(p); }
    template <typename U> void construct(U*) noexcept {}
    template <typename U, typename... Args> void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
    bool operator==(const ZeroedAllocator&) const { return true; }
};

struct MixerVoice {
    std::vector<BYTE, ZeroedAllocator<BYTE>> data; // silence until written: zero, 0x80 for 8-bit samples
    WORD channels = 0;
    WORD bitsPerSample = 0;
    WORD blockAlign = 0;
    // Source frames per output frame, 32.32 fixed point, so resampling is exact and repeatable.
    std::uint64_t step = 0;
    // Play position in source frames, 32.32 fixed point; frameCount << 32 is the end.
    std::uint64_t position = 0;
    bool playing = false;
    bool looping = false;
    // A locked buffer's bytes may be being written by the game: the voice advances but stays silent.
    int locks = 0;
    float gainLeft = 1.0f;
    float gainRight = 1.0f;
    int group = SOUND_GROUP_EFFECTS; // whose volume scale applies (direct_sound.h)

    std::uint32_t FrameCount() const {
        return blockAlign ? static_cast<std::uint32_t>(data.size() / blockAlign) : 0;
    }
};

std::mutex& SoundLock();

void MixerAddVoice(MixerVoice* voice);
void MixerRemoveVoice(MixerVoice* voice);

// Attenuation in hundredths of a decibel to a linear gain: 10^(h / 2000); −10 000 and below is silence.
float MixerDecibelGain(LONG hundredths);
// Left and right gains for a volume and a pan: the pan attenuates the side away from it.
void MixerVolumePanGains(LONG volume, LONG pan, float* left, float* right);
void MixerSetMasterGains(float left, float right);
// The scale, 0 to 1, of every voice of a group on top of its own gains.
void MixerSetGroupScale(int group, float scale);

// Mixes the next `frames` output frames of every playing voice into `out` (interleaved stereo) and
// advances them; a one-shot voice that reaches its end stops there.
void MixVoices(std::int16_t* out, int frames);
