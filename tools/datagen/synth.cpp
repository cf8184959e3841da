// Synthesis building blocks (see synth.h).
#include "synth.h"

#include <algorithm>

namespace datagen {

// Correction for a step at the phase wrap, zero except within one sample step `dt` of it. It
// climbs from 0 to +1 just before the wrap and from -1 back to 0 just after, so `t` must lie in 0
// to 1 and `dt` is frequency over sample rate.
float PolyBlep(float t, float dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

float Saw(float phase, float dt) {
    // The raw ramp drops from +1 to -1 at the wrap; subtracting the correction brings both sides
    // to 0 there.
    return 2.0f * phase - 1.0f - PolyBlep(phase, dt);
}

float Square(float phase, float dt, float width) {
    float v = phase < width ? 1.0f : -1.0f;
    v += PolyBlep(phase, dt);
    // The falling edge sits at `width`, so its distance is wrapped into 0 to 1 again: width 0.5
    // and phase 0.25 give -0.25, then 0.75.
    float p2 = phase - width;
    if (p2 < 0.0f) p2 += 1.0f;
    v -= PolyBlep(p2, dt);
    return v;
}

float Adsr(float t, float length, float a, float d, float s, float r) {
    if (t < 0.0f) return 0.0f;
    // Level while the note is held. A zero attack or decay skips its branch, so neither division
    // sees a zero.
    auto held = [&](float u) {
        if (u < a) return u / a;
        if (u < a + d) return 1.0f - (1.0f - s) * (u - a) / d;
        return s;
    };
    if (t < length) return held(t);
    float rel = t - length;
    if (rel >= r) return 0.0f;
    // Release starts from whatever level the note had reached: with a 0.1 s attack and a 0.05 s
    // length it falls from 0.5, without a jump.
    return held(length) * (1.0f - rel / r);
}

void Svf::Set(float cutoffHz, float q) {
    // The upper limit, 19845 Hz, keeps the tangent below its pole at half the sample rate. Only
    // coefficients change here, so a sweep per sample keeps the filter's state.
    cutoffHz = std::min(std::max(cutoffHz, 10.0f), kRate * 0.45f);
    g_ = std::tan(kPi * cutoffHz / kRate);
    k_ = 1.0f / std::max(0.05f, q);
    a1_ = 1.0f / (1.0f + g_ * (g_ + k_));
    a2_ = g_ * a1_;
    a3_ = g_ * a2_;
}

// Advances the two integrator states by one sample. Low, Band and High each call this, so use just
// one of them per input sample on a given filter.
void Svf::Tick(float x) {
    float v3 = x - ic2_;
    float v1 = a1_ * ic1_ + a2_ * v3;
    float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2.0f * v1 - ic1_;
    ic2_ = 2.0f * v2 - ic2_;
    low_ = v2;
    band_ = v1;
    high_ = x - k_ * v1 - v2;
}

float Svf::Low(float x) {
    Tick(x);
    return low_;
}
float Svf::Band(float x) {
    Tick(x);
    return band_;
}
float Svf::High(float x) {
    Tick(x);
    return high_;
}

namespace {

// Delay line with a low pass in its feedback: a higher `damp` makes the highs die sooner. `buf`
// must be sized before Process, since its length is the delay.
struct Comb {
    std::vector<float> buf;
    std::size_t pos = 0;
    float store = 0;
    float Process(float x, float feedback, float damp) {
        float out = buf[pos];
        store = out * (1.0f - damp) + store * damp;
        buf[pos] = x + store * feedback;
        if (++pos == buf.size()) pos = 0;
        return out;
    }
};

struct AllPass {
    std::vector<float> buf;
    std::size_t pos = 0;
    float Process(float x) {
        float b = buf[pos];
        float out = -x + b;
        buf[pos] = x + b * 0.5f;
        if (++pos == buf.size()) pos = 0;
        return out;
    }
};

} // namespace

void Reverb(Stereo& s, float roomSize, float damping, float wet, bool loop) {
    const int combLen[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    const int apLen[4] = {556, 441, 341, 225};
    const int spread = 23;
    std::vector<Comb> cl(8), cr(8);
    std::vector<AllPass> al(4), ar(4);
    for (int i = 0; i < 8; ++i) {
        cl[static_cast<std::size_t>(i)].buf.assign(static_cast<std::size_t>(combLen[i]), 0.0f);
        // The right channel's delays are 23 samples longer, so the mono input comes back different
        // on each side.
        cr[static_cast<std::size_t>(i)].buf.assign(static_cast<std::size_t>(combLen[i] + spread), 0.0f);
    }
    for (int i = 0; i < 4; ++i) {
        al[static_cast<std::size_t>(i)].buf.assign(static_cast<std::size_t>(apLen[i]), 0.0f);
        ar[static_cast<std::size_t>(i)].buf.assign(static_cast<std::size_t>(apLen[i] + spread), 0.0f);
    }
    // Must stay below 1 for the tail to die away; a room of 0.5 gives 0.84.
    const float feedback = 0.7f + 0.28f * roomSize;
    const std::size_t n = s.Size();
    // For a loop, the reverb runs on past the end for a few seconds of silence and that tail is laid
    // over the start: what rings out of the last bars sounds in the first, as it will when it repeats.
    const std::size_t tail = loop ? std::min(n, static_cast<std::size_t>(3 * kRate)) : 0;
    // The wet signal is gathered apart from `s`, so the folded tail is never fed back into the
    // reverb; the dry signal keeps its full level.
    Stereo out(n);
    for (std::size_t i = 0; i < n + tail; ++i) {
        float in = i < n ? (s.l[i] + s.r[i]) * 0.015f : 0.0f;
        float ol = 0, orr = 0;
        for (int k = 0; k < 8; ++k) {
            ol += cl[static_cast<std::size_t>(k)].Process(in, feedback, damping);
            orr += cr[static_cast<std::size_t>(k)].Process(in, feedback, damping);
        }
        for (int k = 0; k < 4; ++k) {
            ol = al[static_cast<std::size_t>(k)].Process(ol);
            orr = ar[static_cast<std::size_t>(k)].Process(orr);
        }
        std::size_t at = i < n ? i : i - n;
        out.l[at] += ol;
        out.r[at] += orr;
    }
    for (std::size_t i = 0; i < n; ++i) {
        s.l[i] += wet * out.l[i];
        s.r[i] += wet * out.r[i];
    }
}

void MixIn(Stereo& dst, const std::vector<float>& src, long at, float gain, float pan, bool loop) {
    // Equal-power panning: the centre gives each side about 0.707 of the gain. A pan outside -1 to
    // 1 would take the root of a negative number.
    const float gl = gain * std::sqrt(0.5f * (1.0f - pan)), gr = gain * std::sqrt(0.5f * (1.0f + pan));
    const long n = static_cast<long>(dst.Size());
    if (n == 0) return;
    // The double remainder also brings negative positions into range: -5 in a loop of 100 becomes
    // 95. Without a loop, samples before the start or past the end are dropped.
    long k = loop ? ((at % n) + n) % n : at;
    for (std::size_t i = 0; i < src.size(); ++i, ++k) {
        if (loop && k == n) k = 0;
        if (k < 0 || k >= n) continue;
        dst.l[static_cast<std::size_t>(k)] += src[i] * gl;
        dst.r[static_cast<std::size_t>(k)] += src[i] * gr;
    }
}

namespace {

float SoftClip(float x) {
    // Linear up to 0.8, then a smooth knee: peaks are rounded, never cut flat.
    float a = std::fabs(x);
    if (a <= 0.8f) return x;
    float y = 0.8f + 0.2f * std::tanh((a - 0.8f) / 0.2f);
    return x < 0 ? -y : y;
}

} // namespace

void Master(Stereo& s, float peak) {
    // The floor keeps the gain finite for silence.
    float m = 1e-6f;
    for (std::size_t i = 0; i < s.Size(); ++i) m = std::max({m, std::fabs(s.l[i]), std::fabs(s.r[i])});
    // One gain for both channels keeps the stereo balance.
    float g = peak / m;
    for (std::size_t i = 0; i < s.Size(); ++i) {
        s.l[i] = SoftClip(s.l[i] * g * 1.05f) / 1.05f;
        s.r[i] = SoftClip(s.r[i] * g * 1.05f) / 1.05f;
    }
}

void Master(std::vector<float>& s, float peak) {
    float m = 1e-6f;
    for (float v : s) m = std::max(m, std::fabs(v));
    float g = peak / m;
    for (float& v : s) v = SoftClip(v * g * 1.05f) / 1.05f;
}

namespace {

// The curve leaves the knee at slope 1, so there is no corner. With knee 0.8 and ceiling 0.97, an
// input of 1.0 comes out near 0.94. `ceiling` must be above `knee`.
float RoundPeak(float x, float knee, float ceiling) {
    const float a = std::fabs(x);
    if (a <= knee) return x;
    const float room = ceiling - knee;
    const float y = knee + room * std::tanh((a - knee) / room);
    return x < 0 ? -y : y;
}

} // namespace

void RoundPeaks(Stereo& s, float knee, float ceiling) {
    for (std::size_t i = 0; i < s.Size(); ++i) {
        s.l[i] = RoundPeak(s.l[i], knee, ceiling);
        s.r[i] = RoundPeak(s.r[i], knee, ceiling);
    }
}

void RoundPeaks(std::vector<float>& s, float knee, float ceiling) {
    for (float& v : s) v = RoundPeak(v, knee, ceiling);
}

void MasterLoud(std::vector<float>& s, float rms, float peak) {
    const std::size_t window = kRate / 5;
    double sum = 0, best = 1e-12;
    for (std::size_t i = 0; i < s.size(); ++i) {
        sum += static_cast<double>(s[i]) * s[i];
        // Sliding sum of squares over 8820 samples; until the window fills, the mean is taken over
        // the samples so far.
        if (i >= window) sum -= static_cast<double>(s[i - window]) * s[i - window];
        best = std::max(best, sum / static_cast<double>(std::min(i + 1, window)));
    }
    float g = rms / static_cast<float>(std::sqrt(best));
    for (float& v : s) v = std::tanh(v * g * 1.2f) / 1.2f;
    // Master rescales to `peak`, so `rms` decides how hard the tanh is driven rather than the
    // final level.
    Master(s, peak);
}

std::vector<float> LoopedNoise(std::size_t n, std::uint64_t seed, float lowHz, float highHz) {
    Prng rng(seed);
    std::vector<float> white(n), out(n);
    for (float& v : white) v = rng.Range(-1.0f, 1.0f);
    Svf hp, lp;
    hp.Set(lowHz, 0.7f);
    lp.Set(highHz, 0.7f);
    // Both turns filter the same noise. The first leaves the filters in the state they have at the
    // loop's end, and the second overwrites its output, start-up transient included.
    for (int turn = 0; turn < 2; ++turn)
        for (std::size_t i = 0; i < n; ++i) out[i] = lp.Low(hp.High(white[i]));
    return out;
}

} // namespace datagen
