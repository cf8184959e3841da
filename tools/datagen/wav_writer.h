// RIFF WAVE files of 16-bit PCM, mono or stereo, at 44 100 Hz unless another rate is given.
#pragma once

#include <string>
#include <vector>

#include "data_out.h"
#include "synth.h"

namespace datagen {

void WriteWav(DataOut& out, const std::string& rel, const std::vector<float>& mono);
void WriteWav(DataOut& out, const std::string& rel, const Stereo& stereo, int rate = kRate);

} // namespace datagen
