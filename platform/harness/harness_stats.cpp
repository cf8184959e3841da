// The --stats summary (harness_stats.h).
#include "platform/harness/internal/harness_stats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

struct Spread {
    double mean = 0;
    std::uint32_t max = 0;
};

// `field` is a pointer to a member, so one function serves each counter. The member must be a
// std::uint32_t, because std::max needs both arguments of one type. Values 10, 20 and 60 give mean
// 30 and max 60.
template <typename Field> Spread SpreadOf(const std::vector<D3DDeviceCounters>& frames, Field field) {
    Spread s;
    // No frames gives zeros and avoids the division by zero below.
    if (frames.empty()) return s;
    // Summed as a double, since the total over a long run could exceed 32 bits.
    double sum = 0;
    for (const D3DDeviceCounters& c : frames) {
        sum += c.*field;
        s.max = std::max(s.max, c.*field);
    }
    s.mean = sum / static_cast<double>(frames.size());
    return s;
}

// Nearest rank: the smallest value with at least p percent of the values at or below it.
double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    // Sorts its own copy. The caller's vector must keep frame order, because the other lists are
    // matched to it by index.
    std::sort(values.begin(), values.end());
    // With 5 values, p 50 gives 2.5, rounded up to rank 3, the middle one; p 99 gives 4.95, so
    // rank 5, the largest. With 4 values the median is the second, not an average.
    size_t rank = static_cast<size_t>(std::ceil(p / 100.0 * static_cast<double>(values.size())));
    // The clamp lifts rank 0, which p 0 would give, to 1, so subtracting 1 cannot wrap around.
    return values[std::clamp<size_t>(rank, 1, values.size()) - 1];
}

std::string Line(const char* name, Spread s) {
    char text[128];
    std::snprintf(text, sizeof text, "  %-26s mean %8.1f   max %6u\n", name, s.mean, s.max);
    return text;
}

// The scenes in the order they first appear, each named once.
std::vector<std::string> SceneOrder(const std::vector<std::string>& scenes) {
    std::vector<std::string> order;
    // Frames with an empty scene name get no line of their own, though they still count in the
    // overall figures.
    for (const std::string& s : scenes)
        if (!s.empty() && std::find(order.begin(), order.end(), s) == order.end()) order.push_back(s);
    return order;
}

} // namespace

// Adds one entry to each of the five lists, so index i means the same frame in all of them. The
// per-scene code relies on this equal length. `began` and `ended` are in seconds, the stored work
// in milliseconds.
void HarnessStats::Record(const D3DDeviceCounters& counters, double began, double ended,
                          const std::string& scene, double cpuMs) {
    cpuMs_.push_back(cpuMs);
    counters_.push_back(counters);
    frameEnds_.push_back(ended);
    workMs_.push_back((ended - began) * 1000.0);
    scenes_.push_back(scene);
}

double HarnessStats::IntervalPercentileMs(double p) const {
    std::vector<double> intervals;
    // Measured from one frame's end to the next, so n frames give n - 1 intervals. Ends at 1.000,
    // 1.016 and 1.049 s give 16 and 33 ms. A single frame leaves the list empty and the result 0.
    for (size_t i = 1; i < frameEnds_.size(); ++i)
        intervals.push_back((frameEnds_[i] - frameEnds_[i - 1]) * 1000.0);
    return Percentile(intervals, p);
}

double HarnessStats::WorkPercentileMs(double p) const {
    return Percentile(workMs_, p);
}

double HarnessStats::SceneWorkPercentileMs(const std::string& scene, double p) const {
    std::vector<double> work;
    for (size_t i = 0; i < workMs_.size(); ++i)
        if (scenes_[i] == scene) work.push_back(workMs_[i]);
    return Percentile(work, p);
}

// One line per scene: its frames, its work and intervals (median, p99), its GL draws and triangles.
std::string HarnessStats::SceneSummary() const {
    std::string summary;
    for (const std::string& scene : SceneOrder(scenes_)) {
        std::vector<D3DDeviceCounters> counters;
        std::vector<double> work, intervals, cpu;
        std::string starts;
        for (size_t i = 0; i < scenes_.size(); ++i) {
            if (scenes_[i] != scene) continue;
            counters.push_back(counters_[i]);
            work.push_back(workMs_[i]);
            cpu.push_back(cpuMs_[i]);
            // The previous frame may belong to another scene, so the time across a change is
            // charged to the scene being entered.
            if (i > 0) intervals.push_back((frameEnds_[i] - frameEnds_[i - 1]) * 1000.0);
            // True on the first frame of each unbroken stretch of the scene. For title, title,
            // battle, title, the title line lists the work of frames 1 and 4.
            if (i == 0 || scenes_[i - 1] != scene) {
                char start[24];
                std::snprintf(start, sizeof start, " %.1f", workMs_[i]);
                starts += start;
            }
        }
        Spread draws = SpreadOf(counters, &D3DDeviceCounters::glDraws);
        Spread triangles = SpreadOf(counters, &D3DDeviceCounters::triangles);
        char text[384];
        std::snprintf(text, sizeof text,
                      "  %-7s %6zu frames   work median %6.2f ms p99 %6.2f ms   cpu median %6.2f ms   "
                      "interval median %6.2f ms p99 %6.2f ms   GL draws %6.1f (max %u)   triangles %8.0f "
                      "(max %u)   starts (ms)",
                      scene.c_str(), work.size(), Percentile(work, 50), Percentile(work, 99),
                      Percentile(cpu, 50), Percentile(intervals, 50), Percentile(intervals, 99), draws.mean,
                      draws.max, triangles.mean, triangles.max);
        // The starts are appended outside the fixed buffer, so a scene entered many times is still
        // listed in full.
        summary += text + starts + "\n";
    }
    // The heading is left out when no frame had a scene name.
    return summary.empty() ? summary : "  per scene:\n" + summary;
}

// Percentile 100 serves as the maximum, since its nearest rank is the last value.
std::string HarnessStats::Summary() const {
    char text[384];
    std::snprintf(text, sizeof text,
                  "velkaro: stats over %d frames\n"
                  "  first frame presented      %.3f s after start\n"
                  "  frame interval             median %.2f ms   p99 %.2f ms   max %.2f ms\n"
                  "  frame work and present     median %.2f ms   p99 %.2f ms   max %.2f ms\n",
                  Frames(), FirstFrameSeconds(), IntervalPercentileMs(50), IntervalPercentileMs(99),
                  IntervalPercentileMs(100), WorkPercentileMs(50), WorkPercentileMs(99),
                  WorkPercentileMs(100));
    std::string summary = text;
    summary += Line("GL draws per frame", SpreadOf(counters_, &D3DDeviceCounters::glDraws));
    summary += Line("state changes per frame", SpreadOf(counters_, &D3DDeviceCounters::stateChanges));
    summary += Line("uploads per frame", SpreadOf(counters_, &D3DDeviceCounters::uploads));
    summary += Line("DrawPrimitiveUP per frame", SpreadOf(counters_, &D3DDeviceCounters::primitivesUP));
    summary += Line("DrawSubset per frame", SpreadOf(counters_, &D3DDeviceCounters::meshSubsets));
    summary += Line("sprites per frame", SpreadOf(counters_, &D3DDeviceCounters::sprites));
    summary += Line("DrawTextA per frame", SpreadOf(counters_, &D3DDeviceCounters::textDraws));
    summary += Line("triangles per frame", SpreadOf(counters_, &D3DDeviceCounters::triangles));
    // Its label refers to the triangles line above, so the two must stay together.
    summary += Line("of which out of view", SpreadOf(counters_, &D3DDeviceCounters::culledTriangles));
    summary += Line("mesh draws without mips", SpreadOf(counters_, &D3DDeviceCounters::unchainedDraws));
    summary += SceneSummary();
    return summary;
}
