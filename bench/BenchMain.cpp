// Runs the benchmarks, then prints the performance rows of docs/performance.md from their medians, each row
// with a floor beside it as the ratio to that floor. Rows that measure themselves run in a fresh
// process of this binary, one per group.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "bench/ChildRun.h"
#include "bench/PerfTable.h"
#include "bench/Sets.h"
#include "bench/TempFolder.h"

namespace bench {
namespace {
struct Entry {
  Row row;
  std::string counter;
  std::string floor;
  std::string floorWhat;
  double ratioGoal = 0;
  std::function<std::string()> text;  // a text row's
};
std::vector<Entry>& Rows() {
  static std::vector<Entry> rows;
  return rows;
}

class MedianReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      const bool isMedian = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      const std::string base = run.run_name.function_name;
      if (!isMedian && (run.run_type != Run::RT_Iteration || medians.count(base))) continue;
      medians[base] = run.GetAdjustedRealTime() * ToNanos(run.time_unit);
      for (const auto& [name, counter] : run.counters) medians[base + "/" + name] = counter.value;
    }
  }
  std::map<std::string, double> medians;

 private:
  static double ToNanos(benchmark::TimeUnit unit) {
    switch (unit) {
      case benchmark::kNanosecond:
        return 1.0;
      case benchmark::kMicrosecond:
        return 1e3;
      case benchmark::kMillisecond:
        return 1e6;
      case benchmark::kSecond:
        return 1e9;
    }
    return 1.0;
  }
};

// As the library reads a boolean flag: bare is on; a value is on unless it is 0, f, n, false,
// no or off (any case); without the flag, the environment's BENCHMARK_NAME the same way.
bool FlagOn(int argc, char** argv, const std::string& name) {
  auto truthy = [](std::string value) {
    for (char& c : value) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (value.size() == 1)
      return std::isalnum(static_cast<unsigned char>(value[0])) && value != "0" && value != "f" && value != "n";
    return value != "false" && value != "no" && value != "off";
  };
  const std::string flag = "--" + name;
  std::optional<bool> on;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == flag) on = true;
    if (arg.rfind(flag + "=", 0) == 0) on = truthy(arg.substr(flag.size() + 1));
  }
  if (on) return *on;
  std::string env = name;
  for (char& c : env) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const char* value = std::getenv(env.c_str());
  return value && truthy(value);
}

// As the library reads its filter: a regular expression, a leading '-' selecting what it misses.
bool Selected(const std::string& filter, const std::string& name) {
  if (filter.empty()) return true;
  if (name.empty()) return false;
  const bool negative = filter.front() == '-';
  const bool found = std::regex_search(name, std::regex(negative ? filter.substr(1) : filter));
  return found != negative;
}

// A text row's figure and its text, as measured.
struct Measure {
  double value = -1;
  std::string text;
};

void Print(const Entry& entry, const std::map<std::string, double>& medians, std::optional<Measure> measured) {
  const Row& row = entry.row;
  if (entry.text) {
    if (measured && measured->value >= 0)
      std::printf("| %s | %s | %s | |\n", row.what.c_str(), row.target.c_str(), measured->text.c_str());
    return;
  }
  auto median = [&](const std::string& name) {
    auto it = medians.find(name);
    return it == medians.end() ? -1.0 : it->second * row.scale;
  };
  double value = -1;
  if (row.measure) {
    if (!measured || measured->value < 0) return;  // not selected, or nothing measured in this run
    value = measured->value;
  } else {
    value = median(entry.counter.empty() ? row.benchmark : row.benchmark + "/" + entry.counter);
    if (value < 0) return;  // filtered out of this run
  }
  const bool over = row.limit > 0 && value > row.limit;
  std::string ratio;
  const double floor = entry.floor.empty() ? -1 : median(entry.floor);
  if (floor > 0 && value >= 0) {
    char buf[96];
    const double times = value / floor;
    const bool above = entry.ratioGoal > 0 && times > entry.ratioGoal;
    if (entry.ratioGoal > 0)
      std::snprintf(buf, sizeof buf, "%.2fx (goal %gx%s)", times, entry.ratioGoal, above ? ", above" : "");
    else
      std::snprintf(buf, sizeof buf, "%.2fx", times);
    ratio = buf;
  }
  std::printf("| %s | %s | %.3g %s%s | %s |\n", row.what.c_str(), row.target.c_str(), value, row.unit.c_str(),
              over ? " (over target)" : "", ratio.c_str());
  if (floor > 0) std::printf("|   floor: %s | | %.3g %s | 1x |\n", entry.floorWhat.c_str(), floor, row.unit.c_str());
}

// The value of a --name=VALUE flag, taken out of argv; empty without it.
std::string TakeFlag(int& argc, char** argv, const std::string& name) {
  const std::string prefix = "--" + name + "=";
  std::string value;
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.rfind(prefix, 0) == 0)
      value = arg.substr(prefix.size());
    else
      argv[kept++] = argv[i];
  }
  argc = kept;
  argv[argc] = nullptr;
  return value;
}

constexpr const char* kGroupFlag = "zarnok_rows_of";
constexpr const char* kOutFlag = "zarnok_rows_out";

// A row's figure, and a text row's text (its figure 0, or -1 for an empty text).
Measure Take(const Entry& entry) {
  if (!entry.text) return {entry.row.measure(), {}};
  std::string text = entry.text();
  // One line of the table: no line breaks, no column marks.
  for (char& c : text)
    if (c == '\n' || c == '|') c = ' ';
  return {text.empty() ? -1.0 : 0.0, text};
}

// In the child: measures the rows of `group` and writes "index value[ text]" lines to `out`.
int MeasureGroup(const std::string& group, const std::string& out) {
  std::vector<std::pair<size_t, Measure>> values;
  for (size_t i = 0; i < Rows().size(); ++i)
    if (Rows()[i].row.measure && Rows()[i].row.benchmark == group) values.emplace_back(i, Take(Rows()[i]));
  FILE* file = std::fopen(out.c_str(), "w");
  if (!file) return 1;
  for (const auto& [index, m] : values)
    std::fprintf(file, "%zu %.17g%s%s\n", index, m.value, m.text.empty() ? "" : " ", m.text.c_str());
  return std::fclose(file) == 0 ? 0 : 1;
}

// In the parent: the rows of `group` measured by a fresh process of this binary, so what ran
// before in this one (its heap, the allocator's settings a window made) does not weigh on them.
// What the child printed goes to this process's errors once it ended.
void MeasureApart(const std::string& group, size_t n, std::map<size_t, Measure>& into) {
  const std::filesystem::path dir = TempFolder::OfRun();
  const std::filesystem::path out = dir / ("rows-" + std::to_string(n) + ".txt");
  const std::filesystem::path log = dir / ("rows-" + std::to_string(n) + ".log");
  const bool ok =
      RunSelf(WithSets({"--" + std::string(kGroupFlag) + "=" + group, "--" + std::string(kOutFlag) + "=" + out.string()}),
              log);
  std::ifstream printed(log);
  std::string line;
  while (std::getline(printed, line)) std::fprintf(stderr, "[%s] %s\n", group.c_str(), line.c_str());
  if (!ok) std::fprintf(stderr, "bench: the process measuring %s failed; its rows are left out\n", group.c_str());
  std::ifstream values(out);
  while (ok && std::getline(values, line)) {
    std::istringstream fields(line);
    size_t index = 0;
    Measure m;
    if (!(fields >> index >> m.value)) continue;
    if (fields.get() == ' ') std::getline(fields, m.text);
    into[index] = m;
  }
}
}  // namespace

int AddRow(Row row) {
  Rows().push_back({std::move(row), {}, {}, {}, 0, {}});
  return static_cast<int>(Rows().size());
}

int AddCounterRow(Row row, const std::string& counter) {
  Rows().push_back({std::move(row), counter, {}, {}, 0, {}});
  return static_cast<int>(Rows().size());
}

int AddTextRow(const std::string& benchmark, const std::string& what, std::function<std::string()> describe) {
  Row row{benchmark, what, "report", 1, "", 0, [] { return 0.0; }};
  Rows().push_back({std::move(row), {}, {}, {}, 0, std::move(describe)});
  return static_cast<int>(Rows().size());
}

int AddFloor(const std::string& benchmark, const std::string& floor, const std::string& floorWhat, double ratioGoal) {
  for (auto it = Rows().rbegin(); it != Rows().rend(); ++it)
    if (it->row.benchmark == benchmark) {
      it->floor = floor;
      it->floorWhat = floorWhat;
      it->ratioGoal = ratioGoal;
      break;
    }
  return static_cast<int>(Rows().size());
}

}  // namespace bench

int main(int argc, char** argv) {
  std::string refused;
  if (!bench::TakeSets(argc, argv, refused)) {
    std::fprintf(stderr, "bench: %s\n", refused.c_str());
    return 2;
  }
  const std::string group = bench::TakeFlag(argc, argv, bench::kGroupFlag);
  const std::string out = bench::TakeFlag(argc, argv, bench::kOutFlag);
  if (!group.empty()) return bench::MeasureGroup(group, out);
  // Read before the library takes its flags out of argv.
  const bool listOnly = bench::FlagOn(argc, argv, "benchmark_list_tests");
  benchmark::Initialize(&argc, argv);
  // The filter as the library holds it (the command line or BENCHMARK_FILTER).
  std::string filter = benchmark::GetBenchmarkFilter();
  if (filter == "all") filter.clear();
  bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  // A listing measures nothing, the rows that measure themselves included.
  if (listOnly) return 0;

  // Rows that measure themselves: beside a benchmark that ran here they read what it recorded,
  // so they are read here; the others are measured by a process of their own, group by group.
  const auto& rows = bench::Rows();
  std::map<size_t, bench::Measure> measured;
  std::vector<std::string> groups;
  for (const auto& entry : rows) {
    const std::string& name = entry.row.benchmark;
    if (entry.row.measure && bench::Selected(filter, name) && !reporter.medians.count(name) &&
        std::find(groups.begin(), groups.end(), name) == groups.end())
      groups.push_back(name);
  }
  std::fflush(stdout);  // the library's lines before anything a child printed
  for (size_t g = 0; g < groups.size(); ++g) bench::MeasureApart(groups[g], g, measured);
  for (size_t i = 0; i < rows.size(); ++i) {
    const bench::Row& row = rows[i].row;
    if (!row.measure || !bench::Selected(filter, row.benchmark) || measured.count(i)) continue;
    if (std::find(groups.begin(), groups.end(), row.benchmark) == groups.end()) measured[i] = bench::Take(rows[i]);
  }

  std::printf("\n| What | Target | Measured | Against its floor |\n|---|---|---|---|\n");
  for (size_t i = 0; i < rows.size(); ++i) {
    auto it = measured.find(i);
    bench::Print(rows[i], reporter.medians,
                 it == measured.end() ? std::nullopt : std::optional<bench::Measure>(it->second));
  }
  return 0;
}
