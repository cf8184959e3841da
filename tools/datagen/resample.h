// Sample-rate conversion of a finished mix from the generator's 44 100 Hz to a delivery rate, through
// a windowed-sinc low pass that keeps the band under the new Nyquist frequency and takes out what would
// fold back. A loop is converted as a loop: the filter reaches round its seam.
#pragma once

#include "synth.h"

namespace datagen {

// The mix's length times rate / 44 100 must be whole (a loop of whole bars at the game's tempos is).
Stereo Resample(const Stereo& mix, int rate, bool loop);

} // namespace datagen
