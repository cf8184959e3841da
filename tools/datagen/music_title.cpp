// The title music: D minor at 90 bpm, 36 bars (96 s) before it comes round. Dusk over the desert: a
// quiet opening of strings and distant timpani; the horn theme over a marching snare; a lyrical turn
// to F major; a bridge that climbs the theme's head through G minor and E flat to a drum roll; the
// theme again, ending differently and dying away into the opening.
//
//   bars  1– 4  opening     Dm Bb Gm A            strings, timpani, a lone horn call
//   bars  5–12  theme       D Bb G A Bb A Gm A    horns, ostinato, snare
//   bars 13–20  F major     F C Dm Bb F C Gm A    singing lead, plucked arpeggios, soft kick
//   bars 21–28  bridge      Gm Gm Eb Eb Cm D Eb A the theme's head in sequence, timpani building, roll
//   bars 29–36  return      D Bb G A Dm Bb Gm A   the theme, a new ending, thinning out
#include "music.h"
#include "song.h"

namespace datagen {
namespace {

constexpr float kBar = 4.0f;

struct Harmony {
    float root;
    std::vector<float> chord;
};

// One chord per bar of the piece.
std::vector<Harmony> Chords() {
    const Harmony Dm{38, {50, 53, 57}}, Bb{34, {46, 50, 53}}, Gm{31, {43, 50, 55}}, A{33, {45, 49, 52}},
        G{31, {43, 47, 50}}, F{29, {45, 48, 53}}, C{36, {48, 52, 55}}, Eb{27, {46, 51, 55}},
        Cm{36, {48, 51, 55}}, D{38, {50, 54, 57}}, Asus{33, {45, 50, 52}};
    return {Dm, Bb, Gm, Asus, Dm, Bb, G, A, Bb, A, Gm, A, F, C, Dm, Bb, F, C, Gm, A,
            Gm, Gm, Eb, Eb, Cm, D, Eb, A, Dm, Bb, G, A, Dm, Bb, Gm, A};
}

std::vector<Note> HornCall() {
    return At(4 * kBar - 8, {{0, 2, 69, 0.55f}, {2, 2, 74, 0.6f}, {4, 4, 73, 0.5f}});
}

std::vector<Note> Theme() {
    return At(4 * kBar, {{0, 1.5f, 69, 0.8f},    {1.5f, 0.5f, 74, 0.8f}, {2, 2, 77, 0.9f},
                         {4, 1, 77, 0.85f},      {5, 0.5f, 76, 0.8f},    {5.5f, 0.5f, 74, 0.8f},
                         {6, 2, 74, 0.8f},       {8, 1.5f, 70, 0.8f},    {9.5f, 0.5f, 74, 0.8f},
                         {10, 2, 79, 0.95f},     {12, 1, 76, 0.85f},     {13, 1, 73, 0.8f},
                         {14, 2, 76, 0.85f},     {16, 1.5f, 77, 0.9f},   {17.5f, 0.5f, 76, 0.8f},
                         {18, 1, 74, 0.8f},      {19, 1, 77, 0.85f},     {20, 3, 76, 0.9f},
                         {23, 1, 73, 0.75f},     {24, 1.5f, 74, 0.8f},   {25.5f, 0.5f, 72, 0.75f},
                         {26, 1, 70, 0.8f},      {27, 1, 67, 0.75f},     {28, 3, 69, 0.85f},
                         {31, 0.9f, 73, 0.7f}});
}

std::vector<Note> FMajorSong() {
    return At(12 * kBar, {{0, 1, 72, 0.6f},     {1, 1, 77, 0.65f},       {2, 1.5f, 76, 0.65f},
                          {3.5f, 0.5f, 74, 0.55f}, {4, 2, 72, 0.6f},     {6, 1, 67, 0.55f},
                          {7, 1, 69, 0.55f},    {8, 1.5f, 69, 0.6f},     {9.5f, 0.5f, 70, 0.55f},
                          {10, 1, 72, 0.6f},    {11, 1, 74, 0.6f},       {12, 3, 74, 0.65f},
                          {15, 1, 72, 0.55f},   {16, 1, 72, 0.6f},       {17, 1, 77, 0.65f},
                          {18, 1, 81, 0.75f},   {19, 1, 79, 0.65f},      {20, 1.5f, 76, 0.65f},
                          {21.5f, 0.5f, 74, 0.55f}, {22, 2, 72, 0.6f},   {24, 1, 70, 0.6f},
                          {25, 1, 74, 0.6f},    {26, 1, 79, 0.7f},       {27, 1, 77, 0.65f},
                          {28, 2, 76, 0.65f},   {30, 1, 73, 0.6f},       {31, 1, 76, 0.6f}});
}

// The theme's head (a rising fourth, then a third) climbed through the bridge's keys.
std::vector<Note> BridgeHorns() {
    return At(20 * kBar, {{0, 1.5f, 62, 0.7f},    {1.5f, 0.5f, 67, 0.7f},  {2, 2, 70, 0.8f},
                          {4, 1, 69, 0.7f},       {5, 1, 67, 0.7f},        {6, 2, 65, 0.7f},
                          {8, 1.5f, 70, 0.75f},   {9.5f, 0.5f, 75, 0.75f}, {10, 2, 79, 0.85f},
                          {12, 1, 77, 0.75f},     {13, 1, 75, 0.75f},      {14, 2, 74, 0.75f},
                          {16, 1.5f, 67, 0.8f},   {17.5f, 0.5f, 72, 0.8f}, {18, 2, 75, 0.9f},
                          {20, 2, 74, 0.85f},     {22, 1, 78, 0.85f},      {23, 1, 81, 0.9f},
                          {24, 2, 79, 0.9f},      {26, 2, 75, 0.85f},      {28, 3, 76, 0.95f},
                          {31, 1, 73, 0.85f}});
}

std::vector<Note> ThemeReturn() {
    return At(28 * kBar, {{0, 1.5f, 69, 0.85f},   {1.5f, 0.5f, 74, 0.85f}, {2, 2, 77, 0.95f},
                          {4, 1, 77, 0.85f},      {5, 0.5f, 76, 0.8f},     {5.5f, 0.5f, 74, 0.8f},
                          {6, 2, 74, 0.85f},      {8, 1.5f, 70, 0.85f},    {9.5f, 0.5f, 74, 0.85f},
                          {10, 1, 79, 0.9f},      {11, 1, 82, 0.95f},      {12, 2, 81, 0.95f},
                          {14, 1, 79, 0.85f},     {15, 1, 76, 0.8f},       {16, 3, 74, 0.7f},
                          {19, 1, 72, 0.6f},      {20, 2, 70, 0.6f},       {22, 2, 69, 0.55f},
                          {24, 3, 67, 0.5f},      {27, 1, 65, 0.45f},      {28, 4, 69, 0.45f}});
}

} // namespace

void MakeTitleMusic(DataOut& out) {
    const std::vector<Harmony> bars = Chords();
    Song s(90, static_cast<int>(bars.size()), true);
    Humaniser feel(0x7171);
    std::vector<Note> pad, bass, ost, arp;
    for (int b = 0; b < s.Bars(); ++b) {
        const Harmony& h = bars[static_cast<std::size_t>(b)];
        const float at = kBar * static_cast<float>(b);
        const bool opening = b < 4, song = b >= 12 && b < 20, bridge = b >= 20 && b < 28, fading = b >= 32;
        Chord(pad, at, 4.0f, h.chord, opening || fading ? 0.5f : song ? 0.6f : 0.7f);
        if (!opening) bass.push_back({at, song ? 2.0f : 3.5f, h.root, 0.8f});
        if (song) bass.push_back({at + 2.0f, 2.0f, h.root + 7, 0.65f});
        if ((b >= 4 && b < 12) || (b >= 28 && b < 32))
            for (int e = 0; e < 8; ++e)
                ost.push_back({at + 0.5f * static_cast<float>(e), 0.4f, h.root + 12, e % 2 ? 0.5f : 0.8f});
        if (song || (b >= 2 && b < 4) || fading)
            for (int e = 0; e < (song ? 8 : 4); ++e) {
                const float step = song ? 0.5f : 1.0f;
                const float tone = h.chord[static_cast<std::size_t>(e % 3)] + (e / 3 % 2 ? 12.0f : 0.0f);
                arp.push_back({at + step * static_cast<float>(e), step * 0.9f, tone + 12, 0.5f});
            }
        if (bridge)
            for (int e = 0; e < 16; ++e)
                ost.push_back({at + 0.25f * static_cast<float>(e), 0.2f, h.root + 24, e % 4 ? 0.45f : 0.7f});
    }
    s.Play(Pad, pad, 0.32f, 0.0f);
    s.Play(Bass, bass, 0.5f, 0.0f);
    s.Play(Pluck, ost, 0.15f, -0.3f);
    s.Play(Pluck, arp, 0.13f, 0.35f);
    s.Play(Lead, HornCall(), 0.2f, 0.25f);
    s.Play(Brass, Theme(), 0.42f, 0.15f);
    s.Play(Lead, FMajorSong(), 0.2f, 0.2f);
    s.Play(Brass, BridgeHorns(), 0.4f, 0.1f);
    s.Play(Brass, ThemeReturn(), 0.42f, 0.15f);

    const Voice kick = Kick(0.7f), snareA = Snare(0.5f, 710), snareB = Snare(0.5f, 720),
                ghost = Snare(0.3f, 730);
    for (int b = 0; b < s.Bars(); ++b) {
        const Harmony& h = bars[static_cast<std::size_t>(b)];
        const float at = kBar * static_cast<float>(b);
        const bool opening = b < 4, march = (b >= 4 && b < 12) || (b >= 28 && b < 32),
                   song = b >= 12 && b < 20, bridge = b >= 20 && b < 28, fading = b >= 32;
        if (opening || fading) {
            if (b % 2 == 0) s.Hit(Timpani(h.root + 12, 0.6f, 760u + static_cast<unsigned>(b)), at, 0.4f, -0.1f);
        } else if (bridge) {
            const int beats = b < 24 ? 1 : 4; // the pulse doubles, then runs in quarters
            for (int k = 0; k < beats; ++k)
                s.Hit(Timpani(h.root + 12, 0.6f + 0.08f * static_cast<float>(b - 20), 700u + static_cast<unsigned>(b * 4 + k)),
                      at + static_cast<float>(k * 4 / beats), feel.Gain(0.5f), -0.1f);
        } else {
            s.Hit(Timpani(h.root + 12, 0.9f, 700u + static_cast<unsigned>(b)), at, 0.55f, -0.1f);
        }
        if (march) {
            s.Hit(kick, at + 2.0f, 0.5f, 0.0f);
            s.Hit(b % 2 ? snareA : snareB, at + 1.0f, feel.Gain(0.22f), 0.2f);
            s.Hit(b % 2 ? snareB : snareA, at + 3.0f, feel.Gain(0.22f), 0.2f);
            s.Hit(ghost, at + 3.5f, feel.Gain(0.16f), 0.2f);
        } else if (song) {
            s.Hit(kick, at, 0.35f, 0.0f);
            s.Hit(kick, at + 2.5f, 0.28f, 0.0f);
            s.Hit(ghost, at + 3.0f, feel.Gain(0.12f), 0.2f);
        }
    }
    // The bridge's last bar rolls into the return; the last bar swells softly into the opening.
    for (int i = 0; i < 16; ++i)
        s.Hit(Snare(0.25f + 0.04f * static_cast<float>(i), 740u + static_cast<unsigned>(i)),
              27 * kBar + 0.25f * static_cast<float>(i), 0.2f, 0.2f);
    for (int i = 0; i < 12; ++i)
        s.Hit(Timpani(50, 0.3f + 0.03f * static_cast<float>(i), 780u + static_cast<unsigned>(i)),
              35 * kBar + 1.0f + 0.25f * static_cast<float>(i), 0.12f + 0.015f * static_cast<float>(i), -0.1f);
    s.Hit(Crash(0.6f, 750), 4 * kBar, 0.16f, 0.3f);
    s.Hit(Crash(0.7f, 751), 28 * kBar, 0.18f, 0.3f);
    FinishSong(out, "sound/BGM/Title.wav", s, 0.8f, 0.55f);
}

} // namespace datagen
