// The four pieces of music. Title, garage and battle loop (their length is a whole number of bars and
// every note that rings past the end is folded onto the start); the result fanfare plays once and
// fades into its reverb.
#include <array>
#include <map>

#include "generators.h"
#include "instruments.h"
#include "tasks.h"
#include "wav_writer.h"

namespace datagen {
namespace {

// Composes four pieces as lists of notes timed in beats, then renders, mixes and writes each one.
// A piece fills its note lists bar by bar, hands each list with an instrument function to
// Song::Play, adds percussion through Song::Hit, and calls Finish last. Both Song calls add into
// one shared stereo buffer, so their order does not shape the arrangement, but everything must be
// in before Finish applies reverb and levels. Pitches are MIDI note numbers; beats count from zero
// at the start of the piece.
struct Note {
    float beat, beats, pitch, velocity;
};

// Owns the mix buffer and turns beats into samples. The buffer's length is fixed at construction:
// what reaches past the end wraps if loop_ is set and is dropped otherwise.
class Song {
public:
    // The beat is a whole number of samples, so a loop of whole beats has no fractional sample at
    // its seam. At 90 bpm a beat is 44100 * 60 / 90 = 29400 samples, and 24 beats make 705600, or
    // 16 seconds. beatSamples_ must stay declared before mix_, because members are initialised in
    // declaration order and the buffer's size depends on it.
    Song(int bpm, int beats, bool loop, float tailSeconds = 0.0f)
        : beatSamples_(kRate * 60 / bpm), loop_(loop),
          mix_(static_cast<std::size_t>(beatSamples_ * beats + static_cast<int>(tailSeconds * kRate))) {}

    float BeatSeconds() const { return static_cast<float>(beatSamples_) / kRate; }
    // Rounds from the absolute beat rather than adding up note lengths, so rounding errors never
    // accumulate along the piece.
    long At(float beat) const { return std::lround(beat * static_cast<float>(beatSamples_)); }

    // Plays the notes with one instrument. Repeated notes (same pitch, length and velocity) are
    // rendered once: the music repeats itself a lot, and synthesis is the generator's slowest part.
    void Play(Voice (*inst)(float, float, float), const std::vector<Note>& notes, float gain, float pan) {
        // The cache lives for one call and therefore one instrument. If it outlived the call, the
        // key would also need the instrument.
        std::map<std::array<float, 3>, Voice> rendered;
        for (const Note& n : notes) {
            // The start beat is left out of the key, since it only decides where the voice is
            // mixed. Floats are compared exactly, which works because repeats come from the same
            // expressions. In Battle the 64 bass notes need just 20 renders: five roots, each with
            // two octaves and two velocities.
            auto key = std::array<float, 3>{n.pitch, n.beats, n.velocity};
            auto it = rendered.find(key);
            // The instrument gets its length in seconds, so the same written note is rendered
            // shorter at a faster tempo.
            if (it == rendered.end())
                it = rendered.emplace(key, inst(n.pitch, n.beats * BeatSeconds(), n.velocity)).first;
            MixIn(mix_, it->second, At(n.beat), gain, pan, loop_);
        }
    }
    // Mixes a ready-made voice without the cache. Callers keep drums they reuse in local
    // variables, so that each is synthesised once.
    void Hit(const Voice& v, float beat, float gain, float pan) {
        MixIn(mix_, v, At(beat), gain, pan, loop_);
    }
    // Handed out by reference because Finish processes the buffer in place.
    Stereo& Mix() { return mix_; }
    bool Loop() const { return loop_; }

private:
    int beatSamples_;
    bool loop_;
    Stereo mix_;
};

// Chord tones for a bar, as notes.
void Chord(std::vector<Note>& out, float beat, float beats, std::initializer_list<float> pitches, float vel) {
    for (float p : pitches) out.push_back({beat, beats, p, vel});
}

// The order matters: the reverb adds level, so Master has to measure the peak after it, and the
// fade comes last so that levelling cannot disturb the run down to zero.
void Finish(DataOut& out, const std::string& rel, Song& song, float room, float wet) {
    Reverb(song.Mix(), room, 0.4f, wet, song.Loop());
    Master(song.Mix(), 0.84f);
    if (!song.Loop()) {
        // A piece that plays once ends in silence, not in the middle of its reverb.
        Stereo& m = song.Mix();
        // The fade covers the last second, or the whole piece if that is shorter. Counting back
        // from the end, i = 0 gives the last sample a gain of exactly 0, and i = 22050 gives 0.5.
        const std::size_t fade = kRate, n = m.Size();
        for (std::size_t i = 0; i < fade && i < n; ++i) {
            float g = static_cast<float>(i) / static_cast<float>(fade);
            m.l[n - 1 - i] *= g;
            m.r[n - 1 - i] *= g;
        }
    }
    WriteWav(out, rel, song.Mix());
}

// Title: D minor at 90 bpm, six bars: a horn theme over strings, timpani and a marching snare.
void Title(DataOut& out) {
    Song s(90, 24, true);
    // One root per bar; the matching entry in chords holds the same bar's upper notes. Both arrays
    // must have as many entries as the bar loops have turns.
    const float roots[6] = {38, 34, 31, 33, 34, 33}; // D Bb G A Bb A
    const std::initializer_list<float> chords[6] = {{50, 53, 57}, {46, 50, 53}, {43, 50, 55},
                                                    {45, 49, 52}, {46, 50, 53}, {45, 49, 52}};
    std::vector<Note> pad, bass, ost;
    for (int b = 0; b < 6; ++b) {
        float at = 4.0f * static_cast<float>(b);
        Chord(pad, at, 4.0f, chords[b], 0.7f);
        bass.push_back({at, 3.5f, roots[b], 0.8f});
        // Eight half-beat notes an octave above the root, the ones on the beat accented. Each
        // lasts 0.4 of a beat, leaving a gap before the next.
        for (int e = 0; e < 8; ++e)
            ost.push_back({at + 0.5f * static_cast<float>(e), 0.4f, roots[b] + 12, e % 2 ? 0.5f : 0.8f});
    }
    std::vector<Note> theme = {
        {0, 1.5f, 69, 0.8f},    {1.5f, 0.5f, 74, 0.8f}, {2, 2, 77, 0.9f},        {4, 1, 77, 0.85f},
        {5, 0.5f, 76, 0.8f},    {5.5f, 0.5f, 74, 0.8f}, {6, 2, 74, 0.8f},        {8, 1.5f, 70, 0.8f},
        {9.5f, 0.5f, 74, 0.8f}, {10, 2, 79, 0.95f},     {12, 1, 76, 0.85f},      {13, 1, 73, 0.8f},
        {14, 2, 76, 0.85f},     {16, 1.5f, 77, 0.9f},   {17.5f, 0.5f, 76, 0.8f}, {18, 1, 74, 0.8f},
        {19, 1, 77, 0.85f},     {20, 3, 76, 0.9f},      {23, 0.9f, 73, 0.75f}};
    s.Play(Pad, pad, 0.32f, 0.0f);
    s.Play(Bass, bass, 0.5f, 0.0f);
    s.Play(Pluck, ost, 0.16f, -0.3f);
    s.Play(Brass, theme, 0.42f, 0.15f);
    // Percussion used in every bar is rendered once here and mixed many times. The two snares
    // differ in their second argument, and the loop below swaps them between beats 1 and 3 from
    // bar to bar, so a bar does not simply copy the one before.
    const Voice kick = Kick(0.7f), snareA = Snare(0.5f, 710), snareB = Snare(0.5f, 720),
                ghost = Snare(0.3f, 730);
    for (int b = 0; b < 6; ++b) {
        float at = 4.0f * static_cast<float>(b);
        // Rendered inside the loop because the pitch follows the bar's root.
        s.Hit(Timpani(roots[b] + 12, 0.9f, 700u + static_cast<unsigned>(b)), at, 0.55f, -0.1f);
        s.Hit(kick, at + 2.0f, 0.5f, 0.0f);
        s.Hit(b % 2 ? snareA : snareB, at + 1.0f, 0.22f, 0.2f);
        s.Hit(b % 2 ? snareB : snareA, at + 3.0f, 0.22f, 0.2f);
        s.Hit(ghost, at + 3.5f, 0.16f, 0.2f);
    }
    // A snare roll into the return to the top.
    for (int i = 0; i < 8; ++i)
        s.Hit(Snare(0.25f + 0.06f * static_cast<float>(i), 740u + static_cast<unsigned>(i)),
              22.0f + 0.25f * static_cast<float>(i), 0.2f, 0.2f);
    s.Hit(Crash(0.6f, 750), 0.0f, 0.16f, 0.3f);
    Finish(out, "sound/BGM/Title.wav", s, 0.8f, 0.55f);
}

// Garage: A minor at 100 bpm, eight bars: electric piano, round bass, brushed drums, a soft lead.
void Menu(DataOut& out) {
    Song s(100, 32, true);
    const float roots[8] = {45, 41, 36, 43, 45, 41, 38, 40}; // Am F C G Am F Dm E
    const std::initializer_list<float> chords[8] = {{57, 60, 64, 67}, {57, 60, 64, 65}, {55, 60, 64, 67},
                                                    {55, 59, 62, 67}, {57, 60, 64, 67}, {57, 60, 64, 65},
                                                    {53, 57, 60, 62}, {52, 56, 59, 62}};
    std::vector<Note> keys, bass;
    for (int b = 0; b < 8; ++b) {
        float at = 4.0f * static_cast<float>(b);
        // The chord is struck three times a bar, at beats 0, 1.5 and 3. Each length ends before
        // the next strike: 0 + 1.2, 1.5 + 0.8 and 3 + 0.9.
        Chord(keys, at, 1.2f, chords[b], 0.6f);
        Chord(keys, at + 1.5f, 0.8f, chords[b], 0.45f);
        Chord(keys, at + 3.0f, 0.9f, chords[b], 0.5f);
        bass.push_back({at, 1.4f, roots[b], 0.7f});
        // Seven semitones above the root is the fifth, twelve the octave.
        bass.push_back({at + 1.5f, 0.4f, roots[b] + 7, 0.5f});
        bass.push_back({at + 2.5f, 0.4f, roots[b] + 12, 0.5f});
        bass.push_back({at + 3.0f, 0.9f, roots[b], 0.6f});
    }
    std::vector<Note> melody = {
        {0, 1, 76, 0.6f},        {1.5f, 0.5f, 72, 0.5f}, {2, 1, 74, 0.55f},     {3, 1, 76, 0.6f},
        {4, 2, 77, 0.6f},        {6, 1, 76, 0.5f},       {7, 1, 72, 0.5f},      {8, 1.5f, 79, 0.6f},
        {9.5f, 0.5f, 76, 0.5f},  {10, 2, 74, 0.55f},     {12, 3, 71, 0.55f},    {16, 1, 76, 0.6f},
        {17.5f, 0.5f, 72, 0.5f}, {18, 1, 74, 0.55f},     {19, 1, 76, 0.6f},     {20, 2, 81, 0.65f},
        {22, 1, 79, 0.55f},      {23, 1, 77, 0.5f},      {24, 1.5f, 77, 0.55f}, {25.5f, 0.5f, 76, 0.5f},
        {26, 2, 74, 0.55f},      {28, 2, 71, 0.55f},     {30, 1.5f, 68, 0.5f},  {31.5f, 0.4f, 71, 0.45f}};
    s.Play(EPiano, keys, 0.2f, -0.15f);
    s.Play(Bass, bass, 0.42f, 0.0f);
    s.Play(Lead, melody, 0.16f, 0.2f);
    const Voice kick = Kick(0.7f), soft = Kick(0.5f), snareA = Snare(0.35f, 800), snareB = Snare(0.35f, 810);
    const Voice hats[3] = {HiHat(0.55f, false, 820), HiHat(0.35f, false, 821), HiHat(0.35f, false, 822)};
    for (int b = 0; b < 8; ++b) {
        float at = 4.0f * static_cast<float>(b);
        s.Hit(kick, at, 0.45f, 0.0f);
        s.Hit(soft, at + 2.5f, 0.4f, 0.0f);
        s.Hit(snareA, at + 1.0f, 0.18f, 0.1f);
        s.Hit(snareB, at + 3.0f, 0.18f, 0.1f);
        // On-beat hats use voice 0; off-beats alternate between voices 1 and 2. In bar 0, e = 1,
        // 3, 5, 7 picks 1, 2, 1, 2; adding b makes the next bar start with 2 instead.
        for (int e = 0; e < 8; ++e)
            s.Hit(hats[e % 2 ? 1 + (b + e / 2) % 2 : 0], at + 0.5f * static_cast<float>(e), 0.13f, 0.35f);
    }
    Finish(out, "sound/BGM/Menu.wav", s, 0.6f, 0.35f);
}

// Battle: E minor at 140 bpm, eight bars: driving bass, power chords, full drums and a lead.
void Battle(DataOut& out) {
    Song s(140, 32, true);
    const float roots[8] = {40, 36, 38, 35, 40, 36, 33, 35}; // Em C D B Em C Am B
    std::vector<Note> bass, stabs;
    for (int b = 0; b < 8; ++b) {
        float at = 4.0f * static_cast<float>(b);
        for (int e = 0; e < 8; ++e) {
            // The bass jumps up an octave at e = 3 and e = 6, that is at beats 1.5 and 3, where
            // the second and third stabs of the bar fall.
            float p = roots[b] + (e == 3 || e == 6 ? 12.0f : 0.0f);
            bass.push_back({at + 0.5f * static_cast<float>(e), 0.4f, p, e % 2 ? 0.6f : 0.9f});
        }
        // The last stab is shortened to 0.9 so that it ends at beat 3.9, inside its bar. The exact
        // comparison with 3.0f is sound because o is copied from that same literal.
        for (float o : {0.0f, 1.5f, 3.0f})
            stabs.push_back({at + o, o == 3.0f ? 0.9f : 1.2f, roots[b] + 12, 0.8f});
    }
    std::vector<Note> lead = {
        {0, 0.5f, 71, 0.8f},    {0.5f, 0.5f, 76, 0.8f},  {1, 1, 79, 0.9f},        {2, 0.5f, 78, 0.8f},
        {2.5f, 0.5f, 76, 0.8f}, {3, 1, 74, 0.8f},        {4, 1.5f, 76, 0.85f},    {5.5f, 0.5f, 72, 0.8f},
        {6, 2, 72, 0.8f},       {8, 0.5f, 74, 0.8f},     {8.5f, 0.5f, 78, 0.8f},  {9, 1, 81, 0.9f},
        {10, 1, 79, 0.85f},     {11, 1, 78, 0.8f},       {12, 3, 75, 0.85f},      {15, 1, 78, 0.8f},
        {16, 0.5f, 79, 0.85f},  {16.5f, 0.5f, 83, 0.9f}, {17, 1.5f, 83, 0.95f},   {18.5f, 0.5f, 81, 0.8f},
        {19, 1, 79, 0.85f},     {20, 1.5f, 76, 0.85f},   {21.5f, 0.5f, 79, 0.8f}, {22, 2, 76, 0.8f},
        {24, 1, 72, 0.8f},      {25, 1, 76, 0.8f},       {26, 1, 81, 0.9f},       {27, 1, 79, 0.85f},
        {28, 2, 78, 0.9f},      {30, 1, 75, 0.8f},       {31, 1, 71, 0.75f}};
    s.Play(Bass, bass, 0.5f, 0.0f);
    s.Play(PowerChord, stabs, 0.22f, -0.25f);
    s.Play(Lead, lead, 0.22f, 0.2f);
    const Voice kick = Kick(0.9f), pickup = Kick(0.7f), snareA = Snare(0.85f, 900),
                snareB = Snare(0.85f, 910);
    const Voice hats[3] = {HiHat(0.7f, false, 920), HiHat(0.45f, false, 921), HiHat(0.45f, true, 922)};
    const Voice crash = Crash(0.8f, 990);
    for (int b = 0; b < 8; ++b) {
        float at = 4.0f * static_cast<float>(b);
        for (float k : {0.0f, 1.5f, 2.0f}) s.Hit(kick, at + k, 0.55f, 0.0f);
        // An extra kick half a beat before the bar line, in every second bar, leads into the next
        // pair of bars.
        if (b % 2 == 1) s.Hit(pickup, at + 3.5f, 0.45f, 0.0f);
        s.Hit(b % 2 ? snareB : snareA, at + 1.0f, 0.3f, 0.1f);
        s.Hit(b % 2 ? snareA : snareB, at + 3.0f, 0.3f, 0.1f);
        // Voice 2, the one made with true, is kept for the last half beat of the bar; the rest
        // alternate between voices 0 and 1.
        for (int e = 0; e < 8; ++e)
            s.Hit(hats[e == 7 ? 2 : (e % 2)], at + 0.5f * static_cast<float>(e), 0.14f, -0.35f);
        // Falls on bars 0 and 4, the start of each half of the loop.
        if (b % 4 == 0) s.Hit(crash, at, 0.18f, 0.35f);
    }
    Finish(out, "sound/BGM/BattleBGM.wav", s, 0.55f, 0.25f);
}

// Result: a C major fanfare that ends on a held chord and rings out; played once.
void Result(DataOut& out) {
    // Fourteen beats at 120 bpm are 7 seconds, and the 3 extra seconds hold what still rings after
    // the held chord. That makes 10 seconds, of which Finish fades the last.
    Song s(120, 14, false, 3.0f);
    // The first three notes split one beat into thirds; the last is 0.34 long so that they add up
    // to exactly one beat.
    std::vector<Note> fan = {{0, 0.33f, 67, 0.8f}, {0.33f, 0.33f, 67, 0.8f}, {0.66f, 0.34f, 67, 0.8f},
                             {1, 1, 72, 0.9f},     {2, 0.5f, 71, 0.8f},      {2.5f, 0.5f, 72, 0.85f},
                             {3, 1, 76, 0.9f},     {4, 0.5f, 74, 0.8f},      {4.5f, 0.5f, 76, 0.85f},
                             {5, 1, 77, 0.9f},     {6, 0.5f, 76, 0.85f},     {6.5f, 0.5f, 74, 0.8f},
                             {7, 1, 79, 0.95f},    {8, 6, 84, 1.0f}};
    std::vector<Note> harmony, bass;
    Chord(harmony, 0, 2, {55, 60, 64}, 0.7f);
    Chord(harmony, 2, 2, {53, 57, 60}, 0.7f);
    Chord(harmony, 4, 2, {55, 59, 62}, 0.7f);
    Chord(harmony, 6, 2, {53, 57, 62}, 0.7f);
    Chord(harmony, 8, 6, {60, 64, 67, 72}, 0.9f);
    bass = {{0, 2, 36, 0.8f}, {2, 2, 41, 0.8f}, {4, 2, 43, 0.8f}, {6, 2, 38, 0.8f}, {8, 6, 36, 0.9f}};
    s.Play(Brass, fan, 0.42f, 0.1f);
    // The same harmony is played by two instruments, panned apart from each other and from the
    // fanfare.
    s.Play(Brass, harmony, 0.2f, -0.2f);
    s.Play(Pad, harmony, 0.18f, 0.0f);
    s.Play(Bass, bass, 0.45f, 0.0f);
    const Voice low = Timpani(36, 0.9f, 1000), high = Timpani(43, 0.9f, 1001);
    for (int i = 0; i < 8; ++i) s.Hit(i % 2 ? high : low, static_cast<float>(i), 0.45f, -0.1f);
    // The roll into the last chord, swelling.
    for (int i = 0; i < 12; ++i)
        s.Hit(low, 6.5f + 0.125f * static_cast<float>(i), 0.16f + 0.02f * static_cast<float>(i), -0.1f);
    s.Hit(low, 8, 0.66f, -0.1f);
    s.Hit(Crash(1.0f, 1041), 8, 0.25f, 0.3f);
    Finish(out, "sound/BGM/Result.wav", s, 0.75f, 0.45f);
}

} // namespace

void MakeMusic(DataOut& out) {
    // Each step has its own Song, and out is the one object they share, possibly from several
    // threads at once. The lambdas may capture it by reference because RunAll joins its threads
    // before it returns.
    RunAll({[&] { Title(out); }, [&] { Menu(out); }, [&] { Battle(out); }, [&] { Result(out); }});
}

} // namespace datagen
