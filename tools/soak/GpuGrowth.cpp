/*
 * Finds GPU counts that rose for good during a run. Samples are grouped by scene, put in time
 * order and split in two, and each counter is then judged alone on its two halves.
 */
#include "tools/soak/GpuGrowth.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace soak {
namespace {

struct Counter {
  const char* name;
  size_t (*read)(const GpuSample&);
};

constexpr Counter kCounters[] = {
    {"textures", [](const GpuSample& s) { return s.textures; }},
    {"meshes", [](const GpuSample& s) { return s.meshes; }},
    {"texts", [](const GpuSample& s) { return s.texts; }},
    {"programs", [](const GpuSample& s) { return static_cast<size_t>(std::max(s.programs, 0)); }},
};

constexpr size_t kLeastPerHalf = 2;

}  // namespace

std::vector<std::string> GpuGrowth(const std::vector<GpuSample>& samples) {
  std::map<std::string, std::vector<const GpuSample*>> byScene;
  for (const GpuSample& s : samples) byScene[s.scene].push_back(&s);
  std::vector<std::string> grown;
  for (auto& [scene, series] : byScene) {
    if (series.size() < 2 * kLeastPerHalf) continue;
    std::stable_sort(series.begin(), series.end(),
                     [](const GpuSample* a, const GpuSample* b) { return a->minute < b->minute; });
    // With an odd number of samples the middle one goes to the later half.
    const size_t half = series.size() / 2;
    for (const Counter& counter : kCounters) {
      size_t earlier = 0;
      for (size_t i = 0; i < half; ++i) earlier = std::max(earlier, counter.read(*series[i]));
      std::vector<size_t> later;
      for (size_t i = half; i < series.size(); ++i) later.push_back(counter.read(*series[i]));
      std::sort(later.begin(), later.end());
      // Counts 5, 6, 6, 9 give 6 against 6, so the single 9 is ignored; 5, 6, 7, 9 give 7 against
      // 6 and are reported.
      const size_t typical = later[(later.size() - 1) / 2];
      if (typical <= earlier) continue;
      char from[32];
      std::snprintf(from, sizeof from, "%.1f", series[half]->minute);
      grown.push_back(scene + ": " + counter.name + " " + std::to_string(typical) + " from " + from +
                      " min on, against at most " + std::to_string(earlier) + " before");
    }
  }
  return grown;
}

}  // namespace soak
