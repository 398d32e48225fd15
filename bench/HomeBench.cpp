// Process start to an interactive home screen with a full board, run as a child process.
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/ChildRun.h"
#include "bench/Readme.h"
#include "bench/SavedBoard.h"

namespace {

std::filesystem::path HomeFolder() {
  static const std::filesystem::path folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "zarnok-homebench-XXXXXX").string();
    return std::filesystem::path(mkdtemp(pattern.data()));
  }();
  return folder;
}

struct ChildRun {
  double cpuMs = -1;
  double peakMb = -1;
};

// The zarnok binary headless and --fast until the home screen has run its set-up frames (two
// frames past "demo" becoming active); median CPU time and peak resident memory of 5 runs.
ChildRun RunHome() {
  static ChildRun measured = [] {
    ChildRun result;
    const std::filesystem::path exe = bench::GameBinary();
    if (exe.empty()) return result;
    std::vector<double> cpu, rss;
    for (int i = 0; i < 5; ++i) {
      const std::string data = (HomeFolder() / ("run" + std::to_string(i))).string();
      const bench::ChildUsage run = bench::RunHeadlessGame(exe, bench::PrepareFullBoard(data) + 2, data);
      if (!run.ok) return result;
      cpu.push_back(run.cpuMs);
      rss.push_back(run.peakMb);
    }
    std::sort(cpu.begin(), cpu.end());
    std::sort(rss.begin(), rss.end());
    result.cpuMs = cpu[cpu.size() / 2];
    result.peakMb = rss[rss.size() / 2];
    return result;
  }();
  return measured;
}

const int kHomeCpuRow =
    bench::AddRow({"", "Process start to an interactive home screen, full board, headless --fast (CPU)",
                   "at most 100 ms", 1, "ms", 100, [] { return RunHome().cpuMs; }});
const int kHomeRssRow = bench::AddRow(
    {"", "Peak resident memory of that run", "at most 64 MB", 1, "MB", 64, [] { return RunHome().peakMb; }});

}  // namespace
