// BS.1770 integrated loudness (see loudness.h).
#include "loudness.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace datagen {
namespace {

// A second-order filter whose coefficients are already divided by a0. z1 and z2 carry its memory
// from sample to sample, so each channel and each measurement needs its own copy. In Run, z1 must
// be updated before z2, because it takes the previous z2.
struct Biquad {
    double b0, b1, b2, a1, a2;
    double z1 = 0, z2 = 0;
    double Run(double x) {
        const double y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

// The two stages of the K-weighting, designed for any sample rate from their analogue prototypes: a
// shelf of about +4 dB above 1.5 kHz (the head), and a high pass at 38 Hz.
Biquad Shelf(int rate) {
    const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
    const double k = std::tan(M_PI * f0 / rate), vh = std::pow(10.0, gainDb / 20.0);
    const double vb = std::pow(vh, 0.4996667741545416), a0 = 1.0 + k / q + k * k;
    return {(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
            2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

// The numerator 1, -2, 1 sums to zero, so a constant offset in the sound adds nothing once the
// filter has settled.
Biquad HighPass(int rate) {
    const double f0 = 38.13547087602444, q = 0.5003270373238773;
    const double k = std::tan(M_PI * f0 / rate), a0 = 1.0 + k / q + k * k;
    return {1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

// The K-weighted squares of one channel, sample by sample.
std::vector<double> WeightedSquares(const std::vector<float>& x, int rate, bool loop) {
    Biquad shelf = Shelf(rate), highPass = HighPass(rate);
    // The output of this pass is thrown away; only the state it leaves in the two filters counts.
    if (loop)
        for (float v : x) highPass.Run(shelf.Run(v));
    std::vector<double> out(x.size());
    for (std::size_t i = 0; i < x.size(); ++i) {
        const double y = highPass.Run(shelf.Run(x[i]));
        out[i] = y * y;
    }
    return out;
}

// The floor of 1e-20 keeps silence finite: a mean square of 0 gives about -200.7, not minus
// infinity.
double Lufs(double meanSquare) {
    return -0.691 + 10.0 * std::log10(std::max(meanSquare, 1e-20));
}

} // namespace

float IntegratedLoudness(const Stereo& mix, int rate, bool loop) {
    const std::vector<double> l = WeightedSquares(mix.l, rate, loop), r = WeightedSquares(mix.r, rate, loop);
    const std::size_t block = static_cast<std::size_t>(rate) * 4 / 10, step = block / 4;
    std::vector<double> blocks;
    // Only whole blocks count, and a mix shorter than one leaves the list empty. The right channel
    // is read by the left's length, so it must not be shorter.
    for (std::size_t start = 0; start + block <= l.size(); start += step) {
        double sum = 0;
        for (std::size_t i = start; i < start + block; ++i) sum += l[i] + r[i];
        blocks.push_back(sum / static_cast<double>(block));
    }
    auto gatedMean = [&](double floorLufs) {
        double sum = 0;
        std::size_t n = 0;
        for (double z : blocks)
            if (Lufs(z) > floorLufs) {
                sum += z;
                ++n;
            }
        return n ? sum / static_cast<double>(n) : 0.0;
    };
    // Means are taken over energies, not decibels. An ungated mean of -20 LUFS puts the gate at
    // -30; one of -65 would put it at -75, so the maximum below keeps -70.
    const double relativeGate = Lufs(gatedMean(-70.0)) - 10.0;
    return static_cast<float>(Lufs(gatedMean(std::max(-70.0, relativeGate))));
}

float LoudestMoment(const std::vector<float>& mono, int rate) {
    const std::vector<double> z = WeightedSquares(mono, rate, false);
    const std::size_t block = std::min(z.size(), static_cast<std::size_t>(rate) * 4 / 10);
    // An empty sound would otherwise divide by zero at the end.
    if (block == 0) return -70.0f;
    double sum = 0, loudest = 0;
    for (std::size_t i = 0; i < z.size(); ++i) {
        sum += z[i];
        // The oldest sample leaves before the comparison, so the sum never spans more than one
        // block.
        if (i >= block) sum -= z[i - block];
        if (i + 1 >= block) loudest = std::max(loudest, sum);
    }
    return static_cast<float>(Lufs(loudest / static_cast<double>(block)));
}

} // namespace datagen
