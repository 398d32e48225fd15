// Runs the benchmarks, then prints the README's performance rows from their medians.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/Readme.h"

namespace bench {
namespace {
std::vector<Row>& Rows() {
  static std::vector<Row> rows;
  return rows;
}

class MedianReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      const std::string name = run.benchmark_name();
      const bool isMedian = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      const std::string base = run.run_name.function_name;
      if (isMedian || (run.run_type == Run::RT_Iteration && !medians.count(base)))
        medians[base] = run.GetAdjustedRealTime() * ToNanos(run.time_unit);
    }
  }
  std::map<std::string, double> medians;

 private:
  static double ToNanos(benchmark::TimeUnit unit) {
    switch (unit) {
      case benchmark::kNanosecond: return 1.0;
      case benchmark::kMicrosecond: return 1e3;
      case benchmark::kMillisecond: return 1e6;
      case benchmark::kSecond: return 1e9;
    }
    return 1.0;
  }
};
}  // namespace

int AddRow(Row row) {
  Rows().push_back(std::move(row));
  return static_cast<int>(Rows().size());
}

}  // namespace bench

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  std::printf("\n| What | Target | Measured |\n|---|---|---|\n");
  for (const bench::Row& row : bench::Rows()) {
    double value = -1;
    if (row.measure) {
      value = row.measure();
    } else {
      auto it = reporter.medians.find(row.benchmark);
      if (it == reporter.medians.end()) continue;  // filtered out of this run
      value = it->second * row.scale;
    }
    const bool over = row.limit > 0 && value > row.limit;
    std::printf("| %s | %s | %.3g %s%s |\n", row.what.c_str(), row.target.c_str(), value, row.unit.c_str(),
                over ? " (over target)" : "");
  }
  return 0;
}
