// The result's fanfare: C major at 120 bpm, three and a half bars that end on a held chord and ring out
// in the hall; played once.
#include "music.h"
#include "song.h"

namespace datagen {

void MakeResultMusic(DataOut& out) {
    // Four bars, the last chord held from the third bar's end, then two seconds for the hall to ring.
    Song fanfare(120, 4, false, 2.0f);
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
    fanfare.Play(Brass, fan, 0.42f, 0.1f);
    fanfare.Play(Brass, harmony, 0.2f, -0.2f);
    fanfare.Play(Pad, harmony, 0.18f, 0.0f);
    fanfare.Play(Bass, bass, 0.45f, 0.0f);
    const Voice low = Timpani(36, 0.9f, 1000), high = Timpani(43, 0.9f, 1001);
    for (int i = 0; i < 8; ++i) fanfare.Hit(i % 2 ? high : low, static_cast<float>(i), 0.45f, -0.1f);
    // The roll into the last chord, swelling.
    for (int i = 0; i < 12; ++i)
        fanfare.Hit(low, 6.5f + 0.125f * static_cast<float>(i), 0.16f + 0.02f * static_cast<float>(i), -0.1f);
    fanfare.Hit(low, 8, 0.66f, -0.1f);
    fanfare.Hit(Crash(1.0f, 1041), 8, 0.25f, 0.3f);
    FinishSong(out, "sound/BGM/Result.wav", fanfare, 0.75f, 0.45f);
}

} // namespace datagen
