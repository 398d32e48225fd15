#pragma once

#include <functional>
#include <string>

namespace bench {

// A row of the performance table (docs/performance.md). `benchmark` names a registered benchmark (its
// median real time per iteration, in nanoseconds, is multiplied by `scale`), or `measure`
// computes the figure itself; such a row runs when the filter selects its `benchmark` name, or
// only in an unfiltered run when it has none.
struct Row {
  std::string benchmark;
  std::string what;
  std::string target;
  double scale = 1.0;
  std::string unit;
  double limit = 0;  // the target as a number in `unit`; 0 when the target is not a bound
  std::function<double()> measure;
};

int AddRow(Row row);
// A row reading the median of one of the benchmark's counters instead of its time.
int AddCounterRow(Row row, const std::string& counter);
// A row whose measured column is a text `describe` gives (what a slow frame did, say), measured
// in the process of the group `benchmark` names, as that group's figures are.
int AddTextRow(const std::string& benchmark, const std::string& what, std::function<std::string()> describe);
// Gives the last row of `benchmark` its floor: a benchmark of the minimal code doing the same
// work, read with the same scale, so a noisy run is read as the ratio of the two. `ratioGoal`:
// at most this many times the floor, 0 when only reported.
int AddFloor(const std::string& benchmark, const std::string& floor, const std::string& floorWhat, double ratioGoal);

}  // namespace bench

#define ZARNOK_CAT2(a, b) a##b
#define ZARNOK_CAT(a, b) ZARNOK_CAT2(a, b)
// PERF_ROW(BM_Name, "what", "target", scale, "unit", limit)
#define PERF_ROW(bm, what, target, scale, unit, limit) \
  static const int ZARNOK_CAT(readme_row_, __LINE__) = ::bench::AddRow({#bm, what, target, scale, unit, limit, {}})
// PERF_FLOOR(BM_Name, BM_Floor, "what the floor does", at most this many times the floor)
#define PERF_FLOOR(bm, floorBm, what, goal) \
  static const int ZARNOK_CAT(readme_floor_, __LINE__) = ::bench::AddFloor(#bm, #floorBm, what, goal)
