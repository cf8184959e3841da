// The music's score and mix: notes in beats, a song that renders them with the instruments into one
// stereo mix, and the last steps every piece shares (reverb, loudness, the delivery rate, the file).
//
// A looping song is a whole number of bars; every note, hit and reverb tail that rings past its end is
// folded onto its start, so the last sample leads into the first.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "data_out.h"
#include "instruments.h"
#include "prng.h"

namespace datagen {

struct Note {
    float beat, beats, pitch, velocity;
};

// Notes written from a section's first beat, moved to where the section stands in the song.
std::vector<Note> At(float firstBeat, std::vector<Note> notes);

// The chord's tones as notes of one length.
void Chord(std::vector<Note>& out, float beat, float beats, std::initializer_list<float> pitches, float vel);
void Chord(std::vector<Note>& out, float beat, float beats, const std::vector<float>& pitches, float vel);

class Song {
public:
    Song(int bpm, int bars, bool loop, float tailSeconds = 0.0f);

    float BeatSeconds() const;
    long SampleAt(float beat) const;
    int Bars() const { return bars_; }

    // Plays the notes with one instrument. Repeated notes (same pitch, length and velocity) are
    // rendered once: synthesis is the generator's slowest part.
    void Play(Voice (*inst)(float, float, float), const std::vector<Note>& notes, float gain, float pan);
    void Hit(const Voice& v, float beat, float gain, float pan);

    Stereo& Mix() { return mix_; }
    bool Loop() const { return loop_; }

private:
    int beatSamples_;
    int bars_;
    bool loop_;
    Stereo mix_;
};

// Small, repeatable differences of level between hits, so that a drum part played for a minute does
// not strike every bar exactly as hard as the last.
class Humaniser {
public:
    explicit Humaniser(std::uint64_t seed) : rng_(seed) {}
    float Gain(float gain) { return gain * rng_.Range(0.88f, 1.08f); }

private:
    Prng rng_;
};

// Every piece of music is delivered at one integrated loudness (ITU-R BS.1770), in LUFS.
constexpr float kMusicLoudness = -18.0f;
// Music is stored at 32 kHz: the instruments carry next to nothing above 15 kHz, and a minute and a
// half of three pieces at 44.1 kHz would more than double the data folder.
constexpr int kMusicRate = 32000;

// Reverb, loudness to kMusicLoudness with the peaks rounded under full scale, a fade into silence for a
// piece that plays once, the delivery rate, and the file.
void FinishSong(DataOut& out, const std::string& rel, Song& song, float room, float wet);

} // namespace datagen
