// The battle music: E minor at 140 bpm, 56 bars (96 s) before it comes round. A military pulse: drums
// and a bass that start alone; the lead's theme over power chords, then again higher with a new second
// half; a broad horn tune in G over half-time drums; a bridge of timpani and rising lead fragments that
// climbs to a roll; the theme once more with a new ending, and the band thinning back to drums and bass
// for the top.
//
//   bars  1– 8  intro       Em Em Em Em Em C D B        drums, bass; chords from bar 5
//   bars  9–16  theme       Em C D B Em C Am B          lead, power chords, full drums
//   bars 17–24  theme high  Em C D B C D Em B           the lead an octave up, open hats
//   bars 25–32  horns       G D Em C G D C D            brass over half time
//   bars 33–44  bridge      Am Am B B C C D D Em C Am B timpani, fragments, brass climb, roll
//   bars 45–52  return      Em C D B Em C Am B          the theme, a new ending
//   bars 53–56  outro       Em C D B                    thinning to drums and bass, fill to the top
#include "music.h"
#include "song.h"

namespace datagen {
namespace {

constexpr float kBar = 4.0f;

std::vector<float> Roots() {
    return {40, 40, 40, 40, 40, 36, 38, 35, // intro
            40, 36, 38, 35, 40, 36, 33, 35, // theme
            40, 36, 38, 35, 36, 38, 40, 35, // theme high
            43, 38, 40, 36, 43, 38, 36, 38, // horns
            33, 33, 35, 35, 36, 36, 38, 38, 40, 36, 33, 35, // bridge
            40, 36, 38, 35, 40, 36, 33, 35, // return
            40, 36, 38, 35};                // outro
}

std::vector<Note> ThemeOpening() {
    return {{0, 0.5f, 71, 0.8f},    {0.5f, 0.5f, 76, 0.8f}, {1, 1, 79, 0.9f},       {2, 0.5f, 78, 0.8f},
            {2.5f, 0.5f, 76, 0.8f}, {3, 1, 74, 0.8f},       {4, 1.5f, 76, 0.85f},   {5.5f, 0.5f, 72, 0.8f},
            {6, 2, 72, 0.8f},       {8, 0.5f, 74, 0.8f},    {8.5f, 0.5f, 78, 0.8f}, {9, 1, 81, 0.9f},
            {10, 1, 79, 0.85f},     {11, 1, 78, 0.8f},      {12, 3, 75, 0.85f},     {15, 1, 78, 0.8f}};
}

std::vector<Note> Theme() {
    std::vector<Note> notes = ThemeOpening();
    for (const Note& n : std::vector<Note>{
             {16, 0.5f, 79, 0.85f},  {16.5f, 0.5f, 83, 0.9f}, {17, 1.5f, 83, 0.95f}, {18.5f, 0.5f, 81, 0.8f},
             {19, 1, 79, 0.85f},     {20, 1.5f, 76, 0.85f},   {21.5f, 0.5f, 79, 0.8f}, {22, 2, 76, 0.8f},
             {24, 1, 72, 0.8f},      {25, 1, 76, 0.8f},       {26, 1, 81, 0.9f},       {27, 1, 79, 0.85f},
             {28, 2, 78, 0.9f},      {30, 1, 75, 0.8f},       {31, 1, 71, 0.75f}})
        notes.push_back(n);
    return At(8 * kBar, notes);
}

std::vector<Note> ThemeHigh() {
    return At(16 * kBar, {{0, 0.5f, 71, 0.8f},   {0.5f, 0.5f, 76, 0.8f},  {1, 1, 79, 0.9f},
                          {2, 0.5f, 78, 0.8f},   {2.5f, 0.5f, 79, 0.85f}, {3, 1, 83, 0.9f},
                          {4, 1.5f, 84, 0.9f},   {5.5f, 0.5f, 83, 0.85f}, {6, 2, 79, 0.85f},
                          {8, 0.5f, 78, 0.8f},   {8.5f, 0.5f, 81, 0.85f}, {9, 1, 86, 0.95f},
                          {10, 1, 84, 0.9f},     {11, 1, 81, 0.85f},      {12, 2, 83, 0.9f},
                          {14, 1, 78, 0.8f},     {15, 1, 75, 0.8f},       {16, 1, 76, 0.85f},
                          {17, 1, 79, 0.85f},    {18, 1, 84, 0.9f},       {19, 1, 83, 0.85f},
                          {20, 1.5f, 81, 0.85f}, {21.5f, 0.5f, 78, 0.8f}, {22, 2, 74, 0.8f},
                          {24, 1, 76, 0.85f},    {25, 1, 79, 0.85f},      {26, 1, 83, 0.9f},
                          {27, 1, 81, 0.85f},    {28, 3, 78, 0.9f},       {31, 1, 75, 0.8f}});
}

std::vector<Note> HornTune() {
    return At(24 * kBar, {{0, 2, 67, 0.75f},  {2, 2, 71, 0.8f},   {4, 3, 69, 0.75f},  {7, 1, 66, 0.7f},
                          {8, 2, 67, 0.75f},  {10, 2, 71, 0.8f},  {12, 4, 72, 0.85f}, {16, 2, 74, 0.85f},
                          {18, 2, 71, 0.8f},  {20, 2, 69, 0.8f},  {22, 2, 74, 0.85f}, {24, 2, 76, 0.9f},
                          {26, 2, 72, 0.85f}, {28, 3, 74, 0.9f},  {31, 1, 78, 0.85f}});
}

std::vector<Note> BridgeLead() {
    return At(32 * kBar, {{0, 1, 69, 0.75f},     {1, 1, 72, 0.75f},      {2, 2, 76, 0.8f},
                          {4, 0.5f, 77, 0.8f},   {4.5f, 0.5f, 76, 0.75f}, {5, 1, 72, 0.75f},
                          {6, 2, 69, 0.75f},     {8, 1, 71, 0.8f},       {9, 1, 75, 0.8f},
                          {10, 2, 78, 0.85f},    {12, 0.5f, 79, 0.85f},  {12.5f, 0.5f, 78, 0.8f},
                          {13, 1, 75, 0.8f},     {14, 2, 71, 0.8f},      {16, 1, 72, 0.85f},
                          {17, 1, 76, 0.85f},    {18, 2, 79, 0.9f},      {20, 0.5f, 81, 0.9f},
                          {20.5f, 0.5f, 79, 0.85f}, {21, 1, 76, 0.85f},  {22, 2, 72, 0.85f},
                          {24, 1, 74, 0.9f},     {25, 1, 78, 0.9f},      {26, 2, 81, 0.95f},
                          {28, 0.5f, 83, 0.95f}, {28.5f, 0.5f, 81, 0.9f}, {29, 1, 78, 0.9f},
                          {30, 2, 74, 0.9f}});
}

std::vector<Note> BridgeBrass() {
    return At(40 * kBar, {{0, 2, 76, 0.85f}, {2, 2, 79, 0.85f}, {4, 2, 84, 0.9f},
                          {6, 2, 83, 0.9f},  {8, 2, 81, 0.9f},  {10, 2, 84, 0.95f},
                          {12, 4, 83, 1.0f}});
}

std::vector<Note> ThemeReturn() {
    std::vector<Note> notes = ThemeOpening();
    for (const Note& n : std::vector<Note>{
             {16, 0.5f, 79, 0.85f},  {16.5f, 0.5f, 83, 0.9f}, {17, 1.5f, 88, 0.95f}, {18.5f, 0.5f, 86, 0.85f},
             {19, 1, 83, 0.85f},     {20, 1.5f, 84, 0.9f},    {21.5f, 0.5f, 83, 0.85f}, {22, 2, 79, 0.85f},
             {24, 1, 81, 0.85f},     {25, 1, 79, 0.85f},      {26, 1, 76, 0.8f},       {27, 1, 72, 0.8f},
             {28, 3, 71, 0.85f},     {31, 1, 75, 0.8f}})
        notes.push_back(n);
    return At(44 * kBar, notes);
}

enum class Part { Intro, Theme, High, Horns, Bridge, Return, Outro };

Part PartOf(int bar) {
    if (bar < 8) return Part::Intro;
    if (bar < 16) return Part::Theme;
    if (bar < 24) return Part::High;
    if (bar < 32) return Part::Horns;
    if (bar < 44) return Part::Bridge;
    if (bar < 52) return Part::Return;
    return Part::Outro;
}

} // namespace

void MakeBattleMusic(DataOut& out) {
    const std::vector<float> roots = Roots();
    Song s(140, static_cast<int>(roots.size()), true);
    Humaniser feel(0xba77);
    std::vector<Note> bass, stabs, held;
    for (int b = 0; b < s.Bars(); ++b) {
        const float root = roots[static_cast<std::size_t>(b)], at = kBar * static_cast<float>(b);
        const Part part = PartOf(b);
        if (part == Part::Horns) {
            for (int q = 0; q < 4; ++q)
                bass.push_back({at + static_cast<float>(q), 0.9f, root + (q == 2 ? 7.0f : 0.0f), q ? 0.65f : 0.85f});
            held.push_back({at, 3.9f, root + 12, 0.6f});
        } else if (part == Part::Intro && b < 2) {
            // The bass comes in on long notes before it starts to drive.
            bass.push_back({at, 1.9f, root, 0.8f});
            bass.push_back({at + 2.0f, 1.4f, root, 0.7f});
            bass.push_back({at + 3.5f, 0.4f, root + (b ? 12.0f : 7.0f), 0.6f});
        } else {
            for (int e = 0; e < 8; ++e) {
                const float p = root + (e == 3 || e == 6 ? 12.0f : 0.0f);
                bass.push_back({at + 0.5f * static_cast<float>(e), 0.4f, p, e % 2 ? 0.6f : 0.9f});
            }
        }
        const bool chords = (part == Part::Intro && b >= 4) || part == Part::Theme || part == Part::High ||
                            part == Part::Return || (part == Part::Outro && b < 54);
        if (chords)
            for (float o : {0.0f, 1.5f, 3.0f}) stabs.push_back({at + o, o == 3.0f ? 0.9f : 1.2f, root + 12, 0.8f});
        if (part == Part::Bridge)
            for (float o : {0.5f, 1.5f, 2.75f, 3.5f}) stabs.push_back({at + o, 0.35f, root + 12, 0.7f});
    }
    s.Play(Bass, bass, 0.5f, 0.0f);
    s.Play(PowerChord, stabs, 0.22f, -0.25f);
    s.Play(PowerChord, held, 0.14f, 0.25f);
    s.Play(Lead, Theme(), 0.22f, 0.2f);
    s.Play(Lead, ThemeHigh(), 0.2f, 0.2f);
    s.Play(Brass, HornTune(), 0.4f, -0.1f);
    s.Play(Lead, BridgeLead(), 0.2f, 0.2f);
    s.Play(Brass, BridgeBrass(), 0.36f, -0.1f);
    s.Play(Lead, ThemeReturn(), 0.22f, 0.2f);
    s.Play(Brass, At(44 * kBar, ThemeOpening()), 0.18f, -0.15f); // horns double the theme's return

    const Voice kick = Kick(0.9f), pickup = Kick(0.7f), snareA = Snare(0.85f, 900), snareB = Snare(0.85f, 910);
    const Voice hats[3] = {HiHat(0.7f, false, 920), HiHat(0.45f, false, 921), HiHat(0.45f, true, 922)};
    const Voice crash = Crash(0.8f, 990);
    for (int b = 0; b < s.Bars(); ++b) {
        const float at = kBar * static_cast<float>(b), root = roots[static_cast<std::size_t>(b)];
        const Part part = PartOf(b);
        switch (part) {
        case Part::Horns: // half time: the snare on three, hats in quarters
            s.Hit(kick, at, feel.Gain(0.55f), 0.0f);
            s.Hit(kick, at + 2.5f, feel.Gain(0.4f), 0.0f);
            s.Hit(b % 2 ? snareB : snareA, at + 2.0f, feel.Gain(0.3f), 0.1f);
            for (int q = 0; q < 4; ++q) s.Hit(hats[q % 2], at + static_cast<float>(q), feel.Gain(0.14f), -0.35f);
            break;
        case Part::Bridge:
            for (int e = 0; e < 8; ++e)
                s.Hit(Timpani(root + 12, 0.6f + 0.3f * static_cast<float>(e % 2 == 0), 940u + static_cast<unsigned>(b * 8 + e)),
                      at + 0.5f * static_cast<float>(e), feel.Gain(0.3f + 0.02f * static_cast<float>(b - 32)), -0.2f);
            s.Hit(kick, at, feel.Gain(0.5f), 0.0f);
            s.Hit(kick, at + 2.0f, feel.Gain(0.45f), 0.0f);
            s.Hit(b % 2 ? snareB : snareA, at + 1.0f, feel.Gain(0.26f), 0.1f);
            s.Hit(b % 2 ? snareA : snareB, at + 3.0f, feel.Gain(0.26f), 0.1f);
            break;
        default: {
            const bool sparse = part == Part::Intro && b < 4, thin = part == Part::Outro;
            if (sparse && b < 2) {
                // Kick and quarter hats alone, then the full pattern builds up.
                s.Hit(kick, at, feel.Gain(0.55f), 0.0f);
                s.Hit(kick, at + 2.0f, feel.Gain(0.5f), 0.0f);
                for (int q = 0; q < 4; ++q) s.Hit(hats[q % 2], at + static_cast<float>(q), feel.Gain(0.1f), -0.35f);
                if (b == 1) s.Hit(snareA, at + 3.5f, feel.Gain(0.18f), 0.1f);
                break;
            }
            for (float k : {0.0f, 1.5f, 2.0f}) s.Hit(kick, at + k, feel.Gain(0.55f), 0.0f);
            if (b % 2 == 1 && !sparse) s.Hit(pickup, at + 3.5f, feel.Gain(0.45f), 0.0f);
            if (!sparse) {
                s.Hit(b % 2 ? snareB : snareA, at + 1.0f, feel.Gain(0.3f), 0.1f);
                s.Hit(b % 2 ? snareA : snareB, at + 3.0f, feel.Gain(0.3f), 0.1f);
            } else if (b % 2 == 1) {
                s.Hit(snareA, at + 3.0f, feel.Gain(0.22f), 0.1f);
            }
            for (int e = 0; e < 8; ++e) {
                const bool open = part == Part::High ? e % 2 == 1 : e == 7;
                s.Hit(hats[open ? 2 : (e % 2)], at + 0.5f * static_cast<float>(e),
                      feel.Gain(thin || sparse ? 0.1f : 0.14f), -0.35f);
            }
        }
        }
        if (b % 8 == 0 || b == 44) s.Hit(crash, at, 0.18f, 0.35f);
    }
    // Rolls: out of the bridge into the return, and out of the outro back to the top.
    for (int bar : {43, 55})
        for (int i = 0; i < 8; ++i)
            s.Hit(Snare(0.4f + 0.06f * static_cast<float>(i), 960u + static_cast<unsigned>(bar * 8 + i)),
                  kBar * static_cast<float>(bar) + 2.0f + 0.25f * static_cast<float>(i), 0.22f, 0.1f);
    FinishSong(out, "sound/BGM/BattleBGM.wav", s, 0.55f, 0.25f);
}

} // namespace datagen
