// What --stats prints: per-frame device counters and frame times, summarised at the end of a run as
// mean and maximum counters, the median and 99th percentile of the intervals between frames and of the
// frames' own work (from the end of the previous frame's pacing to this frame's present), and the time
// from program start to the first presented frame; then the same figures for each scene on its own, in
// the order the scenes first ran (a frame belongs to the scene the game names for it), with the work of
// the first frame of each visit to the scene (a scene's start: its loading and first drawing).
#pragma once

#include "platform/graphics/device.h"

#include <string>
#include <vector>

class HarnessStats {
public:
    // Seconds from program start: when the frame's work began and when it ended (it has presented).
    // `scene` names what the frame showed (empty when nobody names it); `cpuMs` is the processor time
    // the whole process spent on the frame, every thread of the driver included.
    void Record(const D3DDeviceCounters& counters, double began, double ended, const std::string& scene = "",
                double cpuMs = 0);
    int Frames() const { return static_cast<int>(counters_.size()); }
    // Nearest-rank percentile (0 < p ≤ 100) of the frame intervals in ms; 0 with fewer than two frames.
    double IntervalPercentileMs(double p) const;
    double WorkPercentileMs(double p) const;
    // The same for the frames of one scene (an interval counts for the scene of the frame it ends).
    double SceneWorkPercentileMs(const std::string& scene, double p) const;
    double FirstFrameSeconds() const { return frameEnds_.empty() ? 0 : frameEnds_.front(); }
    std::string Summary() const;

private:
    std::string SceneSummary() const;

    std::vector<D3DDeviceCounters> counters_;
    std::vector<double> frameEnds_;
    std::vector<double> workMs_;
    std::vector<std::string> scenes_;
    std::vector<double> cpuMs_;
};
