// Integrated loudness of a stereo mix as ITU-R BS.1770 defines it (K-weighting, 400 ms blocks every
// 100 ms, the absolute gate at -70 LUFS and the relative gate 10 LU under the ungated mean), in LUFS.
// The music is mastered to one figure with it, and the tests read it back from the files.
#pragma once

#include <vector>

#include "synth.h"

namespace datagen {

// `rate` is the mix's sample rate. A loop is measured as it plays: the filters run once round it first,
// so its start is weighted as the sound that leads into it.
float IntegratedLoudness(const Stereo& mix, int rate = kRate, bool loop = true);

// The loudest 400 ms of a mono sound (its momentary loudness at its peak; the whole sound when it is
// shorter), in LUFS: how loud an effect strikes, which its integrated figure, averaged over its tail,
// does not say.
float LoudestMoment(const std::vector<float>& mono, int rate = kRate);

} // namespace datagen
