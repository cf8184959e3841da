// Windowed-sinc sample-rate conversion (see resample.h).
#include "resample.h"

#include <cmath>
#include <numeric>

namespace datagen {
namespace {

constexpr int kHalfTaps = 64; // taps each side of the output instant
constexpr double kBeta = 8.0; // the Kaiser window's shape: about 80 dB outside the band

double BesselI0(double x) {
    double sum = 1.0, term = 1.0;
    for (int k = 1; k < 40; ++k) {
        term *= (x / (2.0 * k)) * (x / (2.0 * k));
        sum += term;
    }
    return sum;
}

// Kernel value at a distance of `x` input samples, for a cutoff `fc` in cycles per input sample.
double Kernel(double x, double fc) {
    const double edge = x / kHalfTaps;
    if (std::fabs(edge) >= 1.0) return 0.0;
    const double window = BesselI0(kBeta * std::sqrt(1.0 - edge * edge)) / BesselI0(kBeta);
    const double arg = 2.0 * fc * x;
    const double sinc = std::fabs(arg) < 1e-12 ? 1.0 : std::sin(M_PI * arg) / (M_PI * arg);
    return 2.0 * fc * sinc * window;
}

} // namespace

Stereo Resample(const Stereo& mix, int rate, bool loop) {
    // Output sample j stands at input position j * down / up.
    const int g = std::gcd(kRate, rate), up = rate / g, down = kRate / g;
    const long n = static_cast<long>(mix.Size());
    const std::size_t outSize = static_cast<std::size_t>(n) * static_cast<std::size_t>(up) / static_cast<std::size_t>(down);
    // The band edge sits a little under the new Nyquist frequency, so the window's transition ends at it.
    const double fc = 0.475 * rate / kRate;
    // One row of taps for each of the `up` fractional positions an output sample can have.
    std::vector<float> taps(static_cast<std::size_t>(up) * 2 * kHalfTaps);
    for (int phase = 0; phase < up; ++phase)
        for (int k = 0; k < 2 * kHalfTaps; ++k)
            taps[static_cast<std::size_t>(phase * 2 * kHalfTaps + k)] = static_cast<float>(
                Kernel(static_cast<double>(phase) / up - (k - kHalfTaps + 1), fc));
    Stereo out(outSize);
    for (std::size_t j = 0; j < outSize; ++j) {
        const long position = static_cast<long>(j) * down;
        const long base = position / up;
        const int phase = static_cast<int>(position % up);
        const float* row = &taps[static_cast<std::size_t>(phase * 2 * kHalfTaps)];
        float l = 0, r = 0;
        for (int k = 0; k < 2 * kHalfTaps; ++k) {
            long i = base + k - kHalfTaps + 1;
            if (loop)
                i = ((i % n) + n) % n;
            else if (i < 0 || i >= n)
                continue;
            l += row[k] * mix.l[static_cast<std::size_t>(i)];
            r += row[k] * mix.r[static_cast<std::size_t>(i)];
        }
        out.l[j] = l;
        out.r[j] = r;
    }
    return out;
}

} // namespace datagen
