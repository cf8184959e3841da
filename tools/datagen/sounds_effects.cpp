// The sound effects: menu blips, the mission-start sting, the cannon, the blast and the explosion, and
// the two engine loops. One-shots start from silence with a short attack; the loops are periodic.
#include "generators.h"
#include "instruments.h"
#include "loudness.h"
#include "song.h"
#include "tasks.h"
#include "wav_writer.h"

namespace datagen {
namespace {

std::vector<float> Silence(float seconds) {
    return std::vector<float>(static_cast<std::size_t>(seconds * kRate), 0.0f);
}

// One-shots end in silence, not cut off in their tail.
void FadeOut(std::vector<float>& s, float seconds) {
    const std::size_t n = std::min(s.size(), static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < n; ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(n);
}

// Each effect is set by how loud it strikes (its loudest 400 ms) against the music's one loudness, and
// its peaks are rounded under a ceiling that leaves the music room beneath them: the menu's sounds a
// little over the garage and title music, the mission's sting level with it, the battle's reports and
// blasts well over the battle music (which the battle plays 20 dB down), the engine loops under them.
void Level(std::vector<float>& s, float overMusic, float ceiling) {
    for (int pass = 0; pass < 2; ++pass) {
        const float gain = std::pow(10.0f, (kMusicLoudness + overMusic - LoudestMoment(s)) / 20.0f);
        for (float& v : s) v *= gain;
        RoundPeaks(s, 0.75f * ceiling, ceiling);
    }
}

void Write(DataOut& out, const std::string& rel, std::vector<float>& s, float fade) {
    FadeOut(s, fade);
    WriteWav(out, rel, s);
}

void Add(std::vector<float>& dst, const std::vector<float>& src, float atSeconds, float gain) {
    std::size_t at = static_cast<std::size_t>(atSeconds * kRate);
    for (std::size_t i = 0; i < src.size() && at + i < dst.size(); ++i) dst[at + i] += src[i] * gain;
}

// A short bright two-note chime: the menu's "yes".
void Decide(DataOut& out) {
    std::vector<float> s = Silence(0.42f);
    for (int k = 0; k < 2; ++k) {
        float hz = MidiHz(k == 0 ? 81.0f : 88.0f);
        std::vector<float> v(static_cast<std::size_t>(0.34f * kRate));
        for (std::size_t i = 0; i < v.size(); ++i) {
            float t = static_cast<float>(i) / kRate;
            float mod = std::sin(2 * kPi * hz * 2.0f * t) * 1.2f * std::exp(-t / 0.06f);
            v[i] = std::sin(2 * kPi * hz * t + mod) * std::exp(-t / 0.09f) * std::min(1.0f, t * 800.0f);
        }
        Add(s, v, 0.07f * static_cast<float>(k), k == 0 ? 0.7f : 0.8f);
    }
    Level(s, 2.0f, 0.55f);
    Write(out, "sound/SE/Decide.wav", s, 0.05f);
}

// A soft mechanical tick: the cursor moving.
void MenuMove(DataOut& out) {
    std::vector<float> s = Silence(0.09f);
    Prng rng(1101);
    Svf bp;
    bp.Set(2600.0f, 3.0f);
    for (std::size_t i = 0; i < s.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        float tone = Square(std::fmod(t * 1320.0f, 1.0f), 1320.0f / kRate) * std::exp(-t / 0.012f) * 0.35f;
        float tick = bp.Band(rng.Range(-1, 1)) * std::exp(-t / 0.008f) * 1.5f;
        s[i] = (tone + tick) * std::min(1.0f, t * 3000.0f);
    }
    Level(s, -1.0f, 0.55f);
    Write(out, "sound/SE/MenuMove.wav", s, 0.01f);
}

// The mission is on: a swelling brass chord over a timpani stroke and a cymbal. It is over within the
// garage's fade to black (85 frames), after which the garage lets go of its sounds.
void MissionStart(DataOut& out) {
    std::vector<float> s = Silence(1.34f);
    for (float p : {50.0f, 57.0f, 62.0f, 66.0f, 69.0f}) Add(s, Brass(p, 1.1f, 0.95f), 0.05f, 0.25f);
    for (float p : {38.0f, 45.0f}) Add(s, Brass(p, 1.1f, 0.8f), 0.05f, 0.2f);
    Add(s, Timpani(38, 1.0f, 1201), 0.0f, 0.9f);
    Add(s, Timpani(45, 0.7f, 1202), 0.25f, 0.6f);
    Add(s, Crash(0.8f, 1203), 0.0f, 0.35f);
    Level(s, 0.0f, 0.45f);
    Write(out, "sound/SE/MissionStart.wav", s, 0.3f);
}

// A gun report: a sharp crack, a low boom and a rumbling tail. `echo` adds the slap of distant dunes.
std::vector<float> Gunshot(float seconds, float boomHz, float tail, bool echo, std::uint64_t seed) {
    std::vector<float> s = Silence(seconds);
    Prng rng(seed);
    Svf crackF, boomF, rumbleF;
    crackF.Set(3500.0f, 0.6f);
    float phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        float n = rng.Range(-1, 1);
        float crack = crackF.Band(n) * std::exp(-t / 0.012f) * 2.5f;
        boomF.Set(120.0f + 900.0f * std::exp(-t / 0.05f), 0.8f);
        float boom = boomF.Low(n) * std::exp(-t / 0.16f) * 3.0f;
        phase += (boomHz * (1.0f + 1.5f * std::exp(-t / 0.03f))) / kRate;
        float thump = std::sin(2 * kPi * phase) * std::exp(-t / 0.12f) * 0.9f;
        rumbleF.Set(160.0f, 0.7f);
        float rumble = rumbleF.Low(n) * std::exp(-t / tail) * 2.2f * SmoothStep(0.0f, 0.05f, t);
        s[i] = (crack + boom + thump + rumble) * std::min(1.0f, t * 4000.0f);
    }
    if (echo) {
        std::vector<float> dry = s;
        Svf lp;
        lp.Set(900.0f, 0.7f);
        for (float d : {0.28f, 0.61f, 1.05f}) {
            std::size_t off = static_cast<std::size_t>(d * kRate);
            float g = 0.35f * std::exp(-d * 1.2f);
            for (std::size_t i = 0; i + off < s.size(); ++i) s[i + off] += lp.Low(dry[i]) * g;
        }
    }
    return s;
}

void Cannon(DataOut& out) {
    std::vector<float> s = Gunshot(1.6f, 55.0f, 0.35f, false, 1301);
    MasterLoud(s, 0.32f, 0.92f);
    Level(s, -1.0f, 0.7f);
    Write(out, "sound/SE/cannon1.wav", s, 0.3f);
}

void Blast(DataOut& out) {
    std::vector<float> s = Gunshot(3.0f, 45.0f, 0.7f, true, 1401);
    MasterLoud(s, 0.32f, 0.92f);
    Level(s, -1.0f, 0.7f);
    Write(out, "sound/SE/Tank_Blast.wav", s, 0.5f);
}

// A tank brewing up: a heavy blast, debris crackle and a long roll of fire.
void Explosion(DataOut& out) {
    std::vector<float> s = Silence(3.2f);
    Prng rng(1501);
    Svf body, crackle, roll;
    for (std::size_t i = 0; i < s.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        float n = rng.Range(-1, 1);
        body.Set(80.0f + 1800.0f * std::exp(-t / 0.08f), 0.7f);
        float b = body.Low(n) * std::exp(-t / 0.45f) * 3.0f;
        float pops = (rng.Unit() < 0.0015f * std::exp(-t / 0.8f)) ? rng.Range(0.5f, 1.0f) : 0.0f;
        crackle.Set(2500.0f, 1.5f);
        float c = crackle.Band(pops * 30.0f) * std::exp(-t / 1.0f);
        roll.Set(220.0f, 0.8f);
        float r = roll.Low(n) * std::exp(-t / 1.1f) * 2.0f * SmoothStep(0.0f, 0.2f, t);
        s[i] = (b + c * 0.25f + r) * std::min(1.0f, t * 3000.0f);
    }
    MasterLoud(s, 0.3f, 0.92f);
    Level(s, -1.0f, 0.7f);
    Write(out, "sound/SE/exprosive.wav", s, 0.6f);
}

// The diesel at idle: firing pulses (a whole number per loop), their harmonics, and breathing noise,
// all periodic over two seconds.
void Engine(DataOut& out) {
    const std::size_t n = 2 * kRate;
    const float firing = 31.0f; // pulses per second: 62 in the loop
    std::vector<float> noise = LoopedNoise(n, 1601, 40.0f, 700.0f);
    std::vector<float> s(n);
    for (std::size_t i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / kRate;
        float ph = std::fmod(t * firing, 1.0f);
        // Each firing swells in over a millisecond or so: a pulse that jumped would click.
        float pulse = (1.0f - std::exp(-ph / 0.02f)) * std::exp(-ph * 7.0f);
        float tone = 0.6f * std::sin(2 * kPi * firing * t) +
                     0.35f * std::sin(2 * kPi * 2 * firing * t + 0.5f) +
                     0.2f * std::sin(2 * kPi * 3 * firing * t + 1.1f) + 0.12f * std::sin(2 * kPi * 0.5f * t);
        s[i] = tone * (0.55f + 0.45f * pulse) + noise[i] * (1.2f + 2.2f * pulse);
    }
    Level(s, -5.0f, 0.6f);
    WriteWav(out, "sound/SE/Tank_Endgine.wav", s);
}

// Tracks on the move: the clank of links at a steady rate (whole in the loop), squeal and grinding.
void Drive(DataOut& out) {
    const std::size_t n = 2 * kRate;
    const int clanks = 26;
    std::vector<float> grind = LoopedNoise(n, 1701, 200.0f, 2500.0f);
    std::vector<float> rumble = LoopedNoise(n, 1702, 30.0f, 180.0f);
    std::vector<float> s(n);
    Prng rng(1703);
    for (int k = 0; k < clanks; ++k) {
        float at = (static_cast<float>(k) + rng.Range(-0.08f, 0.08f)) / clanks * 2.0f;
        float hz = rng.Range(700.0f, 1100.0f), gain = rng.Range(0.5f, 1.0f);
        for (std::size_t i = 0; i < static_cast<std::size_t>(0.06f * kRate); ++i) {
            float t = static_cast<float>(i) / kRate;
            float v = (std::sin(2 * kPi * hz * t) + 0.6f * std::sin(2 * kPi * hz * 2.7f * t)) *
                      std::exp(-t / 0.012f) * gain;
            s[(static_cast<std::size_t>(at * kRate) + i) % n] += v * std::min(1.0f, t * 3000.0f);
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / kRate;
        float squeal = 0.06f * std::sin(2 * kPi * 1850.0f * t + 3.0f * std::sin(2 * kPi * 1.5f * t));
        s[i] = s[i] * 0.5f + grind[i] * 1.4f + rumble[i] * 3.0f + squeal;
    }
    Level(s, -2.0f, 0.6f);
    WriteWav(out, "sound/SE/Tank_Drive.wav", s);
}

} // namespace

void MakeSoundEffects(DataOut& out) {
    RunAll({[&] { Decide(out); }, [&] { MenuMove(out); }, [&] { MissionStart(out); }, [&] { Cannon(out); },
            [&] { Blast(out); }, [&] { Explosion(out); }, [&] { Engine(out); }, [&] { Drive(out); }});
}

} // namespace datagen
