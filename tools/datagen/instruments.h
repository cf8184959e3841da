// The voices of the music and of some effects: each renders one note (or one hit) into a mono buffer
// that starts at the note's start and holds its release.
#pragma once

#include <vector>

#include "synth.h"

namespace datagen {

using Voice = std::vector<float>;

Voice Brass(float note, float seconds, float velocity);      // horn section: detuned saws, swelling filter
Voice Lead(float note, float seconds, float velocity);       // singing lead with vibrato
Voice Pad(float note, float seconds, float velocity);        // slow strings
Voice Bass(float note, float seconds, float velocity);       // round synth bass
Voice EPiano(float note, float seconds, float velocity);     // FM electric piano
Voice Pluck(float note, float seconds, float velocity);      // short plucked string
Voice PowerChord(float note, float seconds, float velocity); // driven saws, root and fifth

Voice Kick(float velocity);
Voice Snare(float velocity, std::uint64_t seed);
Voice HiHat(float velocity, bool open, std::uint64_t seed);
Voice Crash(float velocity, std::uint64_t seed);
Voice Timpani(float note, float velocity, std::uint64_t seed);

} // namespace datagen
