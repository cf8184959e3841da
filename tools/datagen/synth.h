// The generator's synthesiser: oscillators, envelopes, filters, a reverb and a small sequencer, all at
// 44 100 Hz in floats, from which the music and the effects are made.
//
// Loops are made periodic by construction: notes that run past the loop's end are folded back onto its
// start, noise filters run twice around the loop keeping the second turn, and the reverb's tail wraps
// onto the start, so the last sample leads into the first as smoothly as any two neighbours.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "prng.h"

namespace datagen {

constexpr int kRate = 44100;

struct Stereo {
    std::vector<float> l, r;
    explicit Stereo(std::size_t n = 0) : l(n, 0.0f), r(n, 0.0f) {}
    std::size_t Size() const { return l.size(); }
};

inline float MidiHz(float note) {
    return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f);
}

// Band-limited saw and square (polyBLEP) and friends; phase in cycles, 0…1.
float PolyBlep(float t, float dt);
float Saw(float phase, float dt);
float Square(float phase, float dt, float width = 0.5f);
inline float Sine(float phase) {
    return std::sin(2.0f * kPi * phase);
}

// Attack, decay to sustain, release after `length`; seconds.
float Adsr(float t, float length, float a, float d, float s, float r);

// A state-variable filter (trapezoidal): low, band and high outputs, cutoff changeable per sample.
class Svf {
public:
    void Set(float cutoffHz, float q);
    float Low(float x);
    float Band(float x);
    float High(float x);

private:
    void Tick(float x);
    float g_ = 0, k_ = 1, a1_ = 0, a2_ = 0, a3_ = 0;
    float ic1_ = 0, ic2_ = 0, low_ = 0, band_ = 0, high_ = 0;
};

// Freeverb-style reverb (combs into all-passes), run over a whole buffer. With `loop`, the buffer is a
// loop: its tail wraps onto the start.
void Reverb(Stereo& s, float roomSize, float damping, float wet, bool loop);

// Adds `src` (mono) into `dst` from sample `at`, panned (−1 left … 1 right); with `loop`, wraps.
void MixIn(Stereo& dst, const std::vector<float>& src, long at, float gain, float pan, bool loop);

// Peak-normalises to `peak` with a gentle soft clip above it.
void Master(Stereo& s, float peak);
void Master(std::vector<float>& s, float peak);
// Rounds whatever passes `knee` with a smooth curve that never reaches `ceiling` (both of full scale);
// the level under the knee is left as it is.
void RoundPeaks(Stereo& s, float knee, float ceiling);
void RoundPeaks(std::vector<float>& s, float knee, float ceiling);
// For blasts, whose first crack would otherwise set the level: brings the loudest fifth of a second to
// `rms`, rounds off what then overshoots, and keeps the peak under `peak`.
void MasterLoud(std::vector<float>& s, float rms, float peak);

// White noise made periodic over `n` samples and filtered round the loop (steady state at the seam).
std::vector<float> LoopedNoise(std::size_t n, std::uint64_t seed, float lowHz, float highHz);

} // namespace datagen
