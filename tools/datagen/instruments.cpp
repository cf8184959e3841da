// Note voices (see instruments.h).
#include "instruments.h"

#include <algorithm>

namespace datagen {
namespace {

// A negative length gives an empty buffer, so the render loops simply don't run, and a fraction of
// a sample is dropped.
std::size_t Samples(float seconds) {
    return static_cast<std::size_t>(std::max(0.0f, seconds) * kRate);
}

// Detuned oscillators through a low-pass whose cutoff follows an envelope.
template <class Osc, class Cut>
Voice Subtractive(float note, float seconds, float release, int voices, float detuneCents, float q, Osc osc,
                  Cut cutoff, float a, float d, float s) {
    // The buffer covers the held time plus the release, so the tail that Adsr shapes after the
    // note ends has room to finish. Velocity isn't a parameter: a caller that wants it audible
    // puts it into the cutoff.
    const float hz = MidiHz(note);
    Voice out(Samples(seconds + release));
    std::vector<float> phase(static_cast<std::size_t>(voices), 0.0f), step(static_cast<std::size_t>(voices));
    for (int v = 0; v < voices; ++v) {
        // Staggered starts (0, 0.37, 0.74) keep the oscillators from beginning in step. Phases
        // count cycles, from 0 up to 1.
        phase[static_cast<std::size_t>(v)] = static_cast<float>(v) * 0.37f;
        // Voices spread evenly over the detune range: three at 9 cents sit at -9, 0 and +9, two at
        // 6 cents at -6 and +6. A single voice is handled apart because voices - 1 would divide by
        // zero.
        float cents =
            voices > 1 ? detuneCents * (2.0f * static_cast<float>(v) / static_cast<float>(voices - 1) - 1.0f)
                       : 0.0f;
        step[static_cast<std::size_t>(v)] = hz * std::pow(2.0f, cents / 1200.0f) / kRate;
    }
    Svf f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        float x = 0;
        for (int v = 0; v < voices; ++v) {
            float dt = step[static_cast<std::size_t>(v)];
            float& p = phase[static_cast<std::size_t>(v)];
            x += osc(p, dt, t);
            p += dt;
            // One subtraction is enough as long as the step stays under a whole cycle per sample.
            if (p >= 1.0f) p -= 1.0f;
        }
        // The cutoff moves slowly, so it is refreshed every 16 samples. The test also passes at i
        // = 0, which tunes the filter before its first sample.
        if ((i & 15) == 0) f.Set(cutoff(t), q);
        // Dividing by the voice count keeps the level from growing as voices are added.
        out[i] = f.Low(x / static_cast<float>(voices)) * Adsr(t, seconds, a, d, s, release);
    }
    return out;
}

} // namespace

Voice Brass(float note, float seconds, float velocity) {
    // Velocity changes brightness, not loudness. At velocity 1 the cutoff starts at 400 Hz, swells
    // with the 0.09 s rise, then sinks towards 400 + 2600 * 0.6 = 1960 Hz.
    return Subtractive(
        note, seconds, 0.25f, 3, 9.0f, 0.9f, [](float p, float dt, float) { return Saw(p, dt); },
        [&](float t) {
            return 400.0f +
                   2600.0f * velocity * (1.0f - std::exp(-t / 0.09f)) * (0.6f + 0.4f * std::exp(-t / 0.6f));
        },
        0.05f, 0.3f, 0.8f);
}

Voice Lead(float note, float seconds, float velocity) {
    const float hz = MidiHz(note);
    Voice out(Samples(seconds + 0.3f));
    float p1 = 0, p2 = 0.3f;
    Svf f;
    f.Set(2600.0f + 2000.0f * velocity, 0.8f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        // The vibrato is 0.6 % deep, about 10 cents, and fades in between 0.12 and 0.4 s, so short
        // notes stay steady.
        float vib = 1.0f + 0.006f * std::sin(2 * kPi * 5.5f * t) * SmoothStep(0.12f, 0.4f, t);
        float dt = hz * vib / kRate;
        // The square runs about 5 cents sharp for a slow beat against the saw. The factor 1.003
        // must match the one that advances p2 below.
        float x = 0.6f * Saw(p1, dt) + 0.4f * Square(p2, dt * 1.003f, 0.4f);
        p1 += dt;
        if (p1 >= 1) p1 -= 1;
        p2 += dt * 1.003f;
        if (p2 >= 1) p2 -= 1;
        out[i] = f.Low(x) * Adsr(t, seconds, 0.02f, 0.2f, 0.75f, 0.3f) * velocity;
    }
    return out;
}

Voice Pad(float note, float seconds, float velocity) {
    // The cutoff ignores time and depends on velocity alone, from 900 to 1600 Hz; the movement
    // comes from the slow attack and the detuning.
    return Subtractive(
        note, seconds, 0.9f, 3, 14.0f, 0.7f, [](float p, float dt, float) { return Saw(p, dt); },
        [&](float) { return 900.0f + 700.0f * velocity; }, 0.45f, 0.5f, 0.85f);
}

Voice Bass(float note, float seconds, float velocity) {
    const float hz = MidiHz(note);
    Voice out(Samples(seconds + 0.08f));
    float p = 0;
    Svf f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        float dt = hz / kRate;
        // Both waves read the same phase, so the sine stays locked to the square's fundamental.
        float x = 0.55f * Square(p, dt, 0.5f) + 0.6f * Sine(p);
        p += dt;
        if (p >= 1) p -= 1;
        // At velocity 1 the cutoff drops from 1620 Hz to about 735 Hz after 0.08 s, then settles
        // near 220 Hz.
        if ((i & 15) == 0) f.Set(220.0f + 1400.0f * velocity * std::exp(-t / 0.08f), 1.1f);
        out[i] = f.Low(x) * Adsr(t, seconds, 0.004f, 0.12f, 0.7f, 0.08f);
    }
    return out;
}

Voice EPiano(float note, float seconds, float velocity) {
    const float hz = MidiHz(note);
    Voice out(Samples(seconds + 0.6f));
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        // The modulation index falls from 1.8 at full velocity towards 0.2, so the tone starts
        // bright and mellows to nearly a sine. Modulator and carrier share one frequency, which
        // keeps the sidebands on harmonics.
        float index = 1.6f * velocity * std::exp(-t / 0.35f) + 0.2f;
        float mod = std::sin(2 * kPi * hz * t) * index;
        float tine = 0.15f * std::sin(2 * kPi * hz * 7.0f * t) * std::exp(-t / 0.03f);
        float x = std::sin(2 * kPi * hz * t + mod) + tine;
        // The extra 3 s decay keeps a held note fading instead of resting at the sustain level.
        out[i] = x * Adsr(t, seconds, 0.003f, 1.5f, 0.35f, 0.6f) * std::exp(-t / 3.0f) * velocity;
    }
    return out;
}

Voice Pluck(float note, float seconds, float velocity) {
    // The plucked character comes from the cutoff falling from 4000 to 500 Hz at full velocity,
    // together with a low sustain.
    return Subtractive(
        note, seconds, 0.15f, 2, 6.0f, 1.2f, [](float p, float dt, float) { return Square(p, dt, 0.3f); },
        [&](float t) { return 500.0f + 3500.0f * velocity * std::exp(-t / 0.07f); }, 0.003f, 0.25f, 0.25f);
}

Voice PowerChord(float note, float seconds, float velocity) {
    Voice root = Subtractive(
        note, seconds, 0.12f, 2, 12.0f, 1.0f, [](float p, float dt, float) { return Saw(p, dt); },
        [&](float t) { return 900.0f + 2200.0f * velocity * std::exp(-t / 0.15f); }, 0.004f, 0.2f, 0.7f);
    // Seven semitones up is a ratio of about 1.498. Length and release must equal the root's,
    // because the loop below indexes both buffers by the root's size.
    Voice fifth = Subtractive(
        note + 7, seconds, 0.12f, 2, 12.0f, 1.0f, [](float p, float dt, float) { return Saw(p, dt); },
        [&](float t) { return 900.0f + 2200.0f * velocity * std::exp(-t / 0.15f); }, 0.004f, 0.2f, 0.7f);
    for (std::size_t i = 0; i < root.size(); ++i) {
        // The notes are summed before the tanh so they distort together; the result stays within
        // ±0.5.
        float x = (root[i] + 0.8f * fifth[i]) * 2.2f;
        root[i] = std::tanh(x) * 0.5f; // a little drive
    }
    return root;
}

Voice Kick(float velocity) {
    Voice out(Samples(0.45f));
    float phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        float hz = 45.0f + 110.0f * std::exp(-t / 0.035f);
        // The pitch sweeps from 155 down to 45 Hz, so the phase is accumulated; multiplying the
        // current frequency by t would give the wrong pitch.
        phase += hz / kRate;
        float body = std::sin(2 * kPi * phase) * std::exp(-t / 0.16f);
        float click = std::sin(2 * kPi * 1800.0f * t) * std::exp(-t / 0.004f) * 0.3f;
        // The 0.5 ms ramp starts the hit from zero, which avoids a step at the first sample.
        out[i] = (body + click) * velocity * std::min(1.0f, t * 2000.0f);
    }
    return out;
}

Voice Snare(float velocity, std::uint64_t seed) {
    Voice out(Samples(0.3f));
    Prng rng(seed);
    Svf bp;
    bp.Set(3200.0f, 0.6f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        float noise = bp.Band(rng.Range(-1, 1)) * std::exp(-t / 0.07f);
        float tone = std::sin(2 * kPi * 185.0f * t) * std::exp(-t / 0.04f) * 0.6f;
        out[i] = (noise * 1.6f + tone) * velocity * std::min(1.0f, t * 3000.0f);
    }
    return out;
}

Voice HiHat(float velocity, bool open, std::uint64_t seed) {
    // Each length suits its decay: by the end of the buffer the closed hat is down to about 2 %
    // and the open one to about 4 %.
    Voice out(Samples(open ? 0.35f : 0.07f));
    Prng rng(seed);
    Svf hp;
    hp.Set(7500.0f, 0.8f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        out[i] = hp.High(rng.Range(-1, 1)) * std::exp(-t / (open ? 0.11f : 0.018f)) * velocity *
                 std::min(1.0f, t * 4000.0f);
    }
    return out;
}

Voice Crash(float velocity, std::uint64_t seed) {
    Voice out(Samples(2.2f));
    Prng rng(seed);
    Svf hp, bp;
    hp.Set(4000.0f, 0.7f);
    bp.Set(6200.0f, 2.0f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        // One noise value feeds both filters, so they colour the same signal; each keeps its own
        // state.
        float n = rng.Range(-1, 1);
        out[i] =
            (hp.High(n) + 0.5f * bp.Band(n)) * std::exp(-t / 0.55f) * velocity * std::min(1.0f, t * 2000.0f);
    }
    return out;
}

Voice Timpani(float note, float velocity, std::uint64_t seed) {
    const float hz = MidiHz(note);
    Voice out(Samples(1.8f));
    Prng rng(seed);
    Svf lp;
    lp.Set(400.0f, 0.7f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        // The strike starts 4 % sharp, about 68 cents, and settles within a fraction of a second.
        float bend = 1.0f + 0.04f * std::exp(-t / 0.05f);
        // The upper partials carry their own decays on top of the shared 0.6 s one, so the
        // fundamental outlasts them.
        float x = std::sin(2 * kPi * hz * bend * t) +
                  0.5f * std::sin(2 * kPi * hz * 1.5f * t) * std::exp(-t / 0.4f) +
                  0.25f * std::sin(2 * kPi * hz * 1.98f * t) * std::exp(-t / 0.3f);
        float thump = lp.Low(rng.Range(-1, 1)) * std::exp(-t / 0.03f) * 2.0f;
        out[i] = (x * std::exp(-t / 0.6f) + thump) * velocity * std::min(1.0f, t * 1500.0f);
    }
    return out;
}

} // namespace datagen
