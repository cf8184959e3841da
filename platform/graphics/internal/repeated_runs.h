// Private to the layer: runs of a batch drawn over themselves.
//
// The clouds are drawn three times over, which thickens them: the same quad, one draw after the other.
// Blended as source alpha over inverse source alpha without a depth write, n such passes leave
// dst (1 − a)ⁿ + src (1 − (1 − a)ⁿ), which is one pass with its alpha made 1 − (1 − a)ⁿ; drawn once so, a
// software rasteriser fills each pixel of the cloud once instead of three times. The passes round to the
// back buffer's levels each time and the one pass once, so the pictures differ by a level or so for each
// cloud over a pixel.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/graphics/internal/quad_batch.h"

// A stretch of a batch's runs, each drawn `repeats` times over.
struct RepeatedPart {
    QuadBatch batch;
    int repeats = 1;
};

// The batch as stretches in order, each run that repeats kept once with its count; returns how many of
// `parts` it filled, 0 (leaving them as they were) when no run repeats. The parts keep their storage
// from call to call.
std::size_t SplitRepeats(const QuadBatch& batch, std::vector<RepeatedPart>& parts);
