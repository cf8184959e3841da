// The garage music: A minor at 100 bpm, 40 bars (96 s) before it comes round. A calm workshop: an
// electric piano over a round bass and brushed drums; a brighter turn to C major carried by plucked
// mallets; a half-time breakdown of seventh chords; the first tune again with new turns over a walking
// bass; and its return, closing on the dominant that leads back to the top.
//
//   bars  1– 8  tune        Am F C G Am F Dm E                 lead, piano, bass, brushes
//   bars  9–16  C major     F G Em Am Dm G C E7                mallets, off-beat piano, lighter drums
//   bars 17–24  breakdown   Dm7 G7 Cmaj7 Fmaj7 Bm7b5 E7 Am A7  half time, arpeggios, soft lead
//   bars 25–32  variation   Am F C G Am F Dm E                 the tune varied, walking bass, hats
//   bars 33–40  return      Am F C G Am F Dm E                 the tune's opening, a new close
#include "music.h"
#include "song.h"

namespace datagen {
namespace {

constexpr float kBar = 4.0f;

struct Harmony {
    float root;
    std::vector<float> chord;
};

std::vector<Harmony> Chords() {
    const Harmony Am{45, {57, 60, 64, 67}}, F{41, {57, 60, 64, 65}}, C{36, {55, 60, 64, 67}},
        G{43, {55, 59, 62, 67}}, Dm{38, {53, 57, 60, 62}}, E{40, {52, 56, 59, 62}},
        Fmaj{41, {53, 57, 60, 64}}, Em{40, {55, 59, 62, 64}}, E7{40, {56, 59, 62, 64}},
        Dm7{38, {53, 57, 60, 62}}, G7{43, {53, 55, 59, 62}}, Cmaj7{36, {55, 59, 60, 64}},
        Bm7b5{35, {53, 57, 59, 62}}, A7{45, {55, 57, 61, 64}};
    return {Am, F, C, G, Am, F, Dm, E, Fmaj, G, Em, Am, Dm, G, C, E7,
            Dm7, G7, Cmaj7, Fmaj, Bm7b5, E7, Am, A7, Am, F, C, G, Am, F, Dm, E,
            Am, F, C, G, Am, F, Dm, E};
}

std::vector<Note> Tune() {
    return {{0, 1, 76, 0.6f},        {1.5f, 0.5f, 72, 0.5f}, {2, 1, 74, 0.55f},     {3, 1, 76, 0.6f},
            {4, 2, 77, 0.6f},        {6, 1, 76, 0.5f},       {7, 1, 72, 0.5f},      {8, 1.5f, 79, 0.6f},
            {9.5f, 0.5f, 76, 0.5f},  {10, 2, 74, 0.55f},     {12, 3, 71, 0.55f},    {16, 1, 76, 0.6f},
            {17.5f, 0.5f, 72, 0.5f}, {18, 1, 74, 0.55f},     {19, 1, 76, 0.6f},     {20, 2, 81, 0.65f},
            {22, 1, 79, 0.55f},      {23, 1, 77, 0.5f},      {24, 1.5f, 77, 0.55f}, {25.5f, 0.5f, 76, 0.5f},
            {26, 2, 74, 0.55f},      {28, 2, 71, 0.55f},     {30, 1.5f, 68, 0.5f},  {31.5f, 0.4f, 71, 0.45f}};
}

std::vector<Note> Mallets() {
    return At(8 * kBar, {{0, 1, 72, 0.6f},      {1, 0.5f, 74, 0.55f},    {1.5f, 1.5f, 76, 0.6f},
                         {3, 1, 72, 0.55f},     {4, 1, 74, 0.6f},        {5, 1, 71, 0.55f},
                         {6, 2, 67, 0.55f},     {8, 1, 71, 0.6f},        {9, 0.5f, 72, 0.55f},
                         {9.5f, 1.5f, 74, 0.6f}, {11, 1, 71, 0.55f},     {12, 3, 72, 0.6f},
                         {15, 1, 69, 0.5f},     {16, 1, 69, 0.55f},      {17, 1, 72, 0.6f},
                         {18, 1, 77, 0.65f},    {19, 1, 76, 0.6f},       {20, 1.5f, 74, 0.6f},
                         {21.5f, 0.5f, 72, 0.55f}, {22, 2, 71, 0.55f},   {24, 1, 72, 0.6f},
                         {25, 1, 76, 0.6f},     {26, 1, 79, 0.65f},      {27, 1, 76, 0.6f},
                         {28, 2, 76, 0.6f},     {30, 1, 74, 0.55f},      {31, 1, 71, 0.55f}});
}

std::vector<Note> BreakdownLead() {
    return At(16 * kBar, {{0, 2, 77, 0.45f},  {2, 2, 76, 0.45f},  {4, 1, 74, 0.45f},  {5, 1, 77, 0.5f},
                          {6, 2, 76, 0.45f},  {8, 3, 76, 0.5f},   {11, 1, 71, 0.4f},  {12, 2, 72, 0.45f},
                          {14, 2, 69, 0.4f},  {16, 2, 74, 0.45f}, {18, 1, 72, 0.4f},  {19, 1, 71, 0.4f},
                          {20, 2, 68, 0.45f}, {22, 2, 71, 0.45f}, {24, 3, 72, 0.5f},  {27, 1, 76, 0.5f},
                          {28, 2, 79, 0.55f}, {30, 2, 73, 0.5f}});
}

std::vector<Note> Variation() {
    return At(24 * kBar, {{0, 0.5f, 76, 0.6f},   {0.5f, 0.5f, 77, 0.55f}, {1, 1, 76, 0.6f},
                          {2, 0.5f, 72, 0.5f},   {2.5f, 0.5f, 74, 0.55f}, {3, 1, 76, 0.6f},
                          {4, 1.5f, 77, 0.6f},   {5.5f, 0.5f, 79, 0.55f}, {6, 1, 77, 0.55f},
                          {7, 1, 72, 0.5f},      {8, 1, 79, 0.6f},        {9, 1, 81, 0.65f},
                          {10, 1, 79, 0.6f},     {11, 1, 76, 0.55f},      {12, 2, 74, 0.55f},
                          {14, 1, 71, 0.5f},     {15, 1, 74, 0.55f},      {16, 1, 76, 0.6f},
                          {17, 0.5f, 72, 0.5f},  {17.5f, 0.5f, 74, 0.55f}, {18, 2, 76, 0.6f},
                          {20, 1, 81, 0.65f},    {21, 1, 84, 0.7f},       {22, 2, 81, 0.6f},
                          {24, 1, 77, 0.55f},    {25, 1, 76, 0.55f},      {26, 1, 74, 0.55f},
                          {27, 1, 72, 0.5f},     {28, 2, 71, 0.55f},      {30, 1, 68, 0.5f},
                          {31, 1, 71, 0.5f}});
}

// The tune's first half as it began, then a close that comes to rest on E.
std::vector<Note> Return() {
    std::vector<Note> notes;
    for (const Note& n : Tune())
        if (n.beat < 16) notes.push_back(n);
    for (const Note& n : std::vector<Note>{{16, 1.5f, 72, 0.55f}, {17.5f, 0.5f, 71, 0.5f}, {18, 2, 69, 0.5f},
                                           {20, 1, 72, 0.5f},     {21, 1, 77, 0.55f},     {22, 2, 76, 0.5f},
                                           {24, 2, 74, 0.5f},     {26, 1, 72, 0.45f},     {27, 1, 69, 0.45f},
                                           {28, 3, 68, 0.45f},    {31, 1, 71, 0.4f}})
        notes.push_back(n);
    return At(32 * kBar, notes);
}

} // namespace

void MakeGarageMusic(DataOut& out) {
    const std::vector<Harmony> bars = Chords();
    Song s(100, static_cast<int>(bars.size()), true);
    Humaniser feel(0x6a6a);
    std::vector<Note> keys, bass, arp;
    for (int b = 0; b < s.Bars(); ++b) {
        const Harmony& h = bars[static_cast<std::size_t>(b)];
        const float at = kBar * static_cast<float>(b);
        const bool bright = b >= 8 && b < 16, breakdown = b >= 16 && b < 24, walking = b >= 24 && b < 32,
                   returning = b >= 32;
        if (returning) {
            // The tune comes back over held chords and a running arpeggio instead of its first comping.
            Chord(keys, at, 1.9f, h.chord, 0.5f);
            Chord(keys, at + 2.0f, 1.9f, h.chord, 0.42f);
            for (int e = 0; e < 8; ++e)
                arp.push_back({at + 0.5f * static_cast<float>(e), 0.45f,
                               h.chord[static_cast<std::size_t>((e * 3) % 4)] + 12, e % 2 ? 0.35f : 0.45f});
            bass.push_back({at, 1.4f, h.root, 0.7f});
            bass.push_back({at + 1.5f, 1.0f, h.root + 12, 0.5f});
            bass.push_back({at + 3.0f, 0.9f, h.root + 7, 0.55f});
        } else if (bright) {
            for (float o : {0.5f, 1.5f, 2.5f, 3.5f}) Chord(keys, at + o, 0.4f, h.chord, 0.45f);
            bass.push_back({at, 1.9f, h.root, 0.7f});
            bass.push_back({at + 2.0f, 1.9f, h.root + 7, 0.55f});
        } else if (breakdown) {
            Chord(keys, at, 3.8f, h.chord, 0.4f);
            for (int e = 0; e < 8; ++e)
                arp.push_back({at + 0.5f * static_cast<float>(e), 0.45f,
                               h.chord[static_cast<std::size_t>(e % 4)] + 12, e % 2 ? 0.35f : 0.45f});
            bass.push_back({at, 3.8f, h.root, 0.55f});
        } else {
            Chord(keys, at, 1.2f, h.chord, 0.6f);
            Chord(keys, at + 1.5f, 0.8f, h.chord, 0.45f);
            Chord(keys, at + 3.0f, 0.9f, h.chord, 0.5f);
            if (walking) {
                const float walk[4] = {0, 3, 5, 7};
                for (int q = 0; q < 4; ++q)
                    bass.push_back({at + static_cast<float>(q), 0.9f, h.root + walk[q], q ? 0.55f : 0.7f});
            } else {
                bass.push_back({at, 1.4f, h.root, 0.7f});
                bass.push_back({at + 1.5f, 0.4f, h.root + 7, 0.5f});
                bass.push_back({at + 2.5f, 0.4f, h.root + 12, 0.5f});
                bass.push_back({at + 3.0f, 0.9f, h.root, 0.6f});
            }
        }
    }
    s.Play(EPiano, keys, 0.2f, -0.15f);
    s.Play(Bass, bass, 0.42f, 0.0f);
    s.Play(Pluck, arp, 0.1f, 0.3f);
    s.Play(Lead, Tune(), 0.16f, 0.2f);
    s.Play(Pluck, Mallets(), 0.2f, 0.15f);
    s.Play(Lead, BreakdownLead(), 0.14f, 0.2f);
    s.Play(Lead, Variation(), 0.16f, 0.2f);
    s.Play(Lead, Return(), 0.16f, 0.2f);

    const Voice kick = Kick(0.7f), soft = Kick(0.5f), snareA = Snare(0.35f, 800), snareB = Snare(0.35f, 810),
                rim = Snare(0.2f, 815);
    const Voice hats[3] = {HiHat(0.55f, false, 820), HiHat(0.35f, false, 821), HiHat(0.35f, false, 822)};
    const Voice openHat = HiHat(0.3f, true, 823);
    for (int b = 0; b < s.Bars(); ++b) {
        const float at = kBar * static_cast<float>(b);
        const bool bright = b >= 8 && b < 16, breakdown = b >= 16 && b < 24, walking = b >= 24 && b < 32;
        if (breakdown) {
            s.Hit(soft, at, feel.Gain(0.3f), 0.0f);
            for (int q = 0; q < 4; ++q) s.Hit(hats[q % 2 ? 1 : 0], at + static_cast<float>(q), feel.Gain(0.1f), 0.35f);
            if (b % 2) s.Hit(rim, at + 2.0f, feel.Gain(0.14f), 0.1f);
            continue;
        }
        s.Hit(kick, at, feel.Gain(0.45f), 0.0f);
        if (bright) {
            s.Hit(soft, at + 1.5f, feel.Gain(0.35f), 0.0f);
            s.Hit(rim, at + 2.0f, feel.Gain(0.18f), 0.1f);
        } else {
            s.Hit(soft, at + 2.5f, feel.Gain(0.4f), 0.0f);
            s.Hit(snareA, at + 1.0f, feel.Gain(0.18f), 0.1f);
            s.Hit(snareB, at + 3.0f, feel.Gain(0.18f), 0.1f);
        }
        const int steps = walking ? 16 : 8;
        for (int e = 0; e < steps; ++e) {
            const float when = at + 4.0f * static_cast<float>(e) / static_cast<float>(steps);
            s.Hit(hats[e % 2 ? 1 + (b + e / 2) % 2 : 0], when, feel.Gain(walking ? 0.09f : 0.13f), 0.35f);
        }
        if ((bright && b % 2) || b >= 32) s.Hit(openHat, at + 3.5f, feel.Gain(0.1f), 0.35f);
    }
    // Brushes turning over into the C major part and back into the top.
    for (int bar : {7, 39})
        for (int i = 0; i < 6; ++i)
            s.Hit(Snare(0.2f + 0.03f * static_cast<float>(i), 830u + static_cast<unsigned>(bar * 8 + i)),
                  kBar * static_cast<float>(bar) + 2.5f + 0.25f * static_cast<float>(i), 0.14f, 0.1f);
    FinishSong(out, "sound/BGM/Menu.wav", s, 0.6f, 0.35f);
}

} // namespace datagen
