// The mixer: sums every playing voice into 44 100 Hz stereo 16-bit. Positions are 32.32 fixed point so a
// 44 100 Hz source is copied sample for sample and other rates are resampled the same way on every machine.
#include "platform/sound/internal/mixer.h"

#include <algorithm>
#include <cmath>

namespace {

struct MixerState {
    std::mutex lock;
    std::vector<MixerVoice*> voices;
    float masterLeft = 1.0f;
    float masterRight = 1.0f;
    float groupScales[SOUND_GROUP_COUNT] = {1.0f, 1.0f};
};

// Never destroyed: the audio callback thread may still run while the program's statics are torn down.
MixerState& State() {
    static MixerState* state = new MixerState;
    return *state;
}

constexpr int CHUNK_FRAMES = 1024;
constexpr float FRACTION_SCALE = 1.0f / 4294967296.0f;

template <int Bits> float Sample(const BYTE* p) {
    if constexpr (Bits == 8) {
        return static_cast<float>(static_cast<int>(p[0]) - 128) * 256.0f;
    } else {
        return static_cast<float>(static_cast<std::int16_t>(p[0] | (p[1] << 8)));
    }
}

template <int Bits, int Channels> void ReadFrame(const BYTE* frame, float* left, float* right) {
    *left = Sample<Bits>(frame);
    *right = Channels == 2 ? Sample<Bits>(frame + Bits / 8) : *left;
}

// Moves the voice on by `steps` output frames; true while it still plays.
bool Advance(MixerVoice& voice, std::uint64_t steps) {
    const std::uint64_t end = static_cast<std::uint64_t>(voice.FrameCount()) << 32;
    voice.position += voice.step * steps;
    if (voice.position < end) return true;
    if (voice.looping && end != 0) {
        voice.position %= end;
        return true;
    }
    voice.position = end;
    voice.playing = false;
    return false;
}

// Output frames until the voice's position reaches its end.
std::uint64_t FramesToEnd(const MixerVoice& voice) {
    const std::uint64_t end = static_cast<std::uint64_t>(voice.FrameCount()) << 32;
    return (end - voice.position + voice.step - 1) / voice.step;
}

template <int Bits, int Channels>
void MixVoice(MixerVoice& voice, float* acc, int frames, float gainLeft, float gainRight) {
    const std::uint32_t count = voice.FrameCount();
    const BYTE* data = voice.data.data();
    const std::uint32_t block = voice.blockAlign;
    int done = 0;
    while (done < frames) {
        // A run ends where the voice wraps or stops, so the loop inside needs no end test.
        const std::uint64_t toEnd = FramesToEnd(voice);
        const int run =
            toEnd < static_cast<std::uint64_t>(frames - done) ? static_cast<int>(toEnd) : frames - done;
        std::uint64_t position = voice.position;
        for (int i = done; i < done + run; ++i) {
            const auto index = static_cast<std::uint32_t>(position >> 32);
            // Past the last frame a loop interpolates towards its first, a one-shot holds its last.
            const std::uint32_t next = index + 1 < count ? index + 1 : (voice.looping ? 0 : index);
            const float fraction = static_cast<float>(static_cast<std::uint32_t>(position)) * FRACTION_SCALE;
            float l0, r0, l1, r1;
            ReadFrame<Bits, Channels>(data + index * block, &l0, &r0);
            ReadFrame<Bits, Channels>(data + next * block, &l1, &r1);
            acc[2 * i] += (l0 + (l1 - l0) * fraction) * gainLeft;
            acc[2 * i + 1] += (r0 + (r1 - r0) * fraction) * gainRight;
            position += voice.step;
        }
        done += run;
        if (!Advance(voice, static_cast<std::uint64_t>(run))) return;
    }
}

using MixFunction = void (*)(MixerVoice&, float*, int, float, float);

MixFunction MixFunctionFor(const MixerVoice& voice) {
    if (voice.bitsPerSample == 8) return voice.channels == 2 ? MixVoice<8, 2> : MixVoice<8, 1>;
    return voice.channels == 2 ? MixVoice<16, 2> : MixVoice<16, 1>;
}

void MixChunk(float* acc, int frames) {
    std::fill(acc, acc + 2 * frames, 0.0f);
    for (MixerVoice* voice : State().voices) {
        if (!voice->playing) continue;
        // The group's scale sits on top of the voice's own volume; at 1 the gains are the voice's own.
        const float scale = State().groupScales[voice->group];
        const float left = voice->gainLeft * scale, right = voice->gainRight * scale;
        const bool silent = voice->locks > 0 || (left == 0.0f && right == 0.0f);
        if (silent || voice->FrameCount() == 0) {
            Advance(*voice, static_cast<std::uint64_t>(frames));
            continue;
        }
        const MixFunction mix = MixFunctionFor(*voice);
        mix(*voice, acc, frames, left, right);
    }
}

// Rounds half away from zero; written out so that the loop stays free of library calls.
std::int16_t ToOutput(float value) {
    const float clipped = std::clamp(value, -32768.0f, 32767.0f);
    return static_cast<std::int16_t>(clipped + (clipped < 0.0f ? -0.5f : 0.5f));
}

} // namespace

std::mutex& SoundLock() {
    return State().lock;
}

void MixerAddVoice(MixerVoice* voice) {
    State().voices.push_back(voice);
}

void MixerRemoveVoice(MixerVoice* voice) {
    std::erase(State().voices, voice);
}

float MixerDecibelGain(LONG hundredths) {
    if (hundredths <= -10000) return 0.0f;
    return static_cast<float>(std::pow(10.0, hundredths / 2000.0));
}

void MixerVolumePanGains(LONG volume, LONG pan, float* left, float* right) {
    const float gain = MixerDecibelGain(volume);
    *left = gain * (pan > 0 ? MixerDecibelGain(-pan) : 1.0f);
    *right = gain * (pan < 0 ? MixerDecibelGain(pan) : 1.0f);
}

void MixerSetGroupScale(int group, float scale) {
    if (group >= 0 && group < SOUND_GROUP_COUNT) State().groupScales[group] = std::clamp(scale, 0.0f, 1.0f);
}

void MixerSetMasterGains(float left, float right) {
    State().masterLeft = left;
    State().masterRight = right;
}

void MixVoices(std::int16_t* out, int frames) {
    float acc[2 * CHUNK_FRAMES];
    const MixerState& state = State();
    while (frames > 0) {
        const int chunk = std::min(frames, CHUNK_FRAMES);
        MixChunk(acc, chunk);
        for (int i = 0; i < chunk; ++i) {
            out[2 * i] = ToOutput(acc[2 * i] * state.masterLeft);
            out[2 * i + 1] = ToOutput(acc[2 * i + 1] * state.masterRight);
        }
        out += 2 * chunk;
        frames -= chunk;
    }
}
