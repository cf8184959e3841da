// The song and its last steps (see song.h).
#include "song.h"

#include <array>
#include <cmath>
#include <map>

#include "loudness.h"
#include "resample.h"
#include "wav_writer.h"

namespace datagen {

std::vector<Note> At(float firstBeat, std::vector<Note> notes) {
    for (Note& n : notes) n.beat += firstBeat;
    return notes;
}

void Chord(std::vector<Note>& out, float beat, float beats, std::initializer_list<float> pitches, float vel) {
    for (float p : pitches) out.push_back({beat, beats, p, vel});
}

void Chord(std::vector<Note>& out, float beat, float beats, const std::vector<float>& pitches, float vel) {
    for (float p : pitches) out.push_back({beat, beats, p, vel});
}

Song::Song(int bpm, int bars, bool loop, float tailSeconds)
    : beatSamples_(kRate * 60 / bpm), bars_(bars), loop_(loop),
      mix_(static_cast<std::size_t>(beatSamples_ * bars * 4 + static_cast<int>(tailSeconds * kRate))) {}

float Song::BeatSeconds() const {
    return static_cast<float>(beatSamples_) / kRate;
}

long Song::SampleAt(float beat) const {
    return std::lround(beat * static_cast<float>(beatSamples_));
}

void Song::Play(Voice (*inst)(float, float, float), const std::vector<Note>& notes, float gain, float pan) {
    std::map<std::array<float, 3>, Voice> rendered;
    for (const Note& n : notes) {
        auto key = std::array<float, 3>{n.pitch, n.beats, n.velocity};
        auto it = rendered.find(key);
        if (it == rendered.end()) it = rendered.emplace(key, inst(n.pitch, n.beats * BeatSeconds(), n.velocity)).first;
        MixIn(mix_, it->second, SampleAt(n.beat), gain, pan, loop_);
    }
}

void Song::Hit(const Voice& v, float beat, float gain, float pan) {
    MixIn(mix_, v, SampleAt(beat), gain, pan, loop_);
}

namespace {

// Brings the mix to the loudness target; the few peaks that then pass 0.9 of full scale are rounded by
// the master's soft knee, which takes a little loudness back, so the gain is found again once.
void Loudness(Stereo& mix) {
    for (int pass = 0; pass < 2; ++pass) {
        const float gain = std::pow(10.0f, (kMusicLoudness - IntegratedLoudness(mix)) / 20.0f);
        for (std::size_t i = 0; i < mix.Size(); ++i) {
            mix.l[i] *= gain;
            mix.r[i] *= gain;
        }
        RoundPeaks(mix, 0.8f, 0.97f);
    }
}

void FadeOut(Stereo& m, std::size_t samples) {
    const std::size_t n = m.Size();
    for (std::size_t i = 0; i < samples && i < n; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(samples);
        m.l[n - 1 - i] *= g;
        m.r[n - 1 - i] *= g;
    }
}

} // namespace

void FinishSong(DataOut& out, const std::string& rel, Song& song, float room, float wet) {
    Reverb(song.Mix(), room, 0.4f, wet, song.Loop());
    Loudness(song.Mix());
    // A piece that plays once ends in silence, not in the middle of its reverb.
    if (!song.Loop()) FadeOut(song.Mix(), kRate);
    WriteWav(out, rel, Resample(song.Mix(), kMusicRate, song.Loop()), kMusicRate);
}

} // namespace datagen
