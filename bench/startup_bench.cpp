// Start-up: a headless run of the built game to its first presented frame and out again, in a folder of
// its own. Wall time covers the whole process (loading, the first frame, saving, clean-up); the counter
// first_present_ms is the game's own figure from --stats: program start to the first Present.
#include "tests/run_game.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace {

// bench_startup_bench sits in <build>/bench; the game in <build>.
std::string BuildFolder() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path().string();
}

double FirstPresentMs(const std::string& stats) {
    const std::string label = "first frame presented";
    size_t at = stats.find(label);
    return at == std::string::npos ? -1 : std::atof(stats.c_str() + at + label.size()) * 1000.0;
}

void BM_HeadlessStartToFirstFrame(benchmark::State& state) {
    GameFolder folder("bench_startup", BuildFolder());
    double firstPresentSum = 0;
    for (auto _ : state) {
        GameRun run = folder.Run({"--headless", "--frames", "1", "--stats"});
        if (run.status != 0) {
            state.SkipWithError(("the game ended with status " + std::to_string(run.status)).c_str());
            break;
        }
        firstPresentSum += FirstPresentMs(run.stderrText);
    }
    state.counters["first_present_ms"] =
        benchmark::Counter(firstPresentSum, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_HeadlessStartToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

} // namespace
