// Process start to an interactive home screen with a full board, run as a child process, beside
// the floor of the same binary loading its libraries and returning at once.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/ChildRun.h"
#include "bench/PerfTable.h"
#include "bench/SavedBoard.h"
#include "bench/TempFolder.h"

namespace {

// The zarnok binary headless and --fast until the home screen has run its set-up frames (two
// frames past "demo" becoming active) on a data folder of its own: CPU time and peak resident
// memory of the child, one run a repetition.
void BM_ChildStartToHome(benchmark::State& state) {
  const std::filesystem::path exe = bench::GameBinary();
  if (exe.empty()) {
    state.SkipWithError("the game binary was not built");
    return;
  }
  for (auto _ : state) {
    const bench::TempFolder data("zarnok-homebench");
    const int frames = bench::PrepareFullBoard(data.path().string()) + 2;
    const bench::ChildUsage run = bench::RunHeadlessGame(exe, frames, data.path().string());
    if (!run.ok) {
      state.SkipWithError("the game did not run");
      return;
    }
    state.SetIterationTime(run.cpuMs / 1e3);
    state.counters["peakMb"] = run.peakMb;
  }
}
BENCHMARK(BM_ChildStartToHome)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The floor: the same binary asked for its usage, so it loads the same libraries, runs its
// static set-up, prints and returns.
void BM_ChildLoadAndReturn(benchmark::State& state) {
  const std::filesystem::path exe = bench::GameBinary();
  if (exe.empty()) {
    state.SkipWithError("the game binary was not built");
    return;
  }
  for (auto _ : state) {
    const bench::ChildUsage run = bench::RunGame(exe, {"--help"});
    if (!run.ok) {
      state.SkipWithError("the game did not run");
      return;
    }
    state.SetIterationTime(run.cpuMs / 1e3);
  }
}
BENCHMARK(BM_ChildLoadAndReturn)
    ->Iterations(1)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

PERF_ROW(BM_ChildStartToHome, "Process start to an interactive home screen, full board, headless --fast (CPU)",
         "at most 100 ms", 1e-6, "ms", 100);
PERF_FLOOR(BM_ChildStartToHome, BM_ChildLoadAndReturn, "the same binary loading its libraries and returning (--help)",
           1.5);
const int kHomeRssRow = bench::AddCounterRow(
    {"BM_ChildStartToHome", "Peak resident memory of that run", "at most 64 MB", 1, "MB", 64, {}}, "peakMb");

}  // namespace
