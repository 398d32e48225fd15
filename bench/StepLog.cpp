/*
 * Measures each step by difference: Before stores counts and clock readings and After subtracts
 * them, so the two must alternate on one thread. Every step time goes into steps_, which
 * Percentile reads, while slowest_ keeps a short sorted list with a text line for each entry. With
 * no frame logged, the time queries return -1.
 */
#include "bench/StepLog.h"

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "shooting/levels/WaveMananger.h"

namespace bench {

namespace {
double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double WallMs() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
}  // namespace

int WavesBuilt() {
  const WaveMananger* registry = WaveMananger::Get();
  int n = 0;
  if (registry)
    for (const auto& [line, waves] : registry->wave_Instances) n += static_cast<int>(waves.WaveObjDic.size());
  return n;
}

void StepLog::Before(const engine::Runtime& rt) {
  componentsBefore_ = rt.AllComponents().size();
  wavesBefore_ = WavesBuilt();
  sceneBefore_ = engine::Scenes::ActiveName();
  // The clocks are read last here and first in After, which keeps the counting and the scene
  // lookup out of the step's time.
  wallBefore_ = WallMs();
  cpuBefore_ = ThreadCpuMs();
}

void StepLog::After(const engine::Runtime& rt) {
  const double stepMs = ThreadCpuMs() - cpuBefore_;
  const double wallMs = WallMs() - wallBefore_;
  steps_.push_back(stepMs);
  // Once the list is full, a step no slower than its last entry is dropped before any text is
  // formatted; on a tie the earlier frame stays.
  if (slowest_.size() == kKept && stepMs <= slowest_.back().first) return;
  const std::string scene = engine::Scenes::ActiveName();
  // After a scene change the stored count belongs to the previous scene, so the new count is taken
  // whole.
  const int waves = scene == sceneBefore_ ? WavesBuilt() - wavesBefore_ : WavesBuilt();
  char line[256];
  std::snprintf(line, sizeof line, "frame %zu, %s%s%s: step %.2f ms (wall %.2f ms); waves built %d, components %+ld",
                steps_.size(), sceneBefore_.c_str(), scene == sceneBefore_ ? "" : " to ",
                scene == sceneBefore_ ? "" : scene.c_str(), stepMs, wallMs, waves,
                static_cast<long>(rt.AllComponents().size()) - static_cast<long>(componentsBefore_));
  const auto at = std::find_if(slowest_.begin(), slowest_.end(), [&](const auto& s) { return s.first < stepMs; });
  slowest_.insert(at, {stepMs, line});
  if (slowest_.size() > kKept) slowest_.pop_back();
}

double StepLog::Slowest() const { return slowest_.empty() ? -1 : slowest_.front().first; }

std::vector<std::string> StepLog::SlowestTraces() const {
  std::vector<std::string> lines;
  for (const auto& s : slowest_) lines.push_back(s.second);
  return lines;
}

double StepLog::Percentile(double p) const {
  if (steps_.empty()) return -1;
  std::vector<double> sorted = steps_;
  // 150 steps at p = 0.99 give index 148, the second slowest; the clamp keeps p = 1 inside the
  // list.
  const size_t at = std::min(sorted.size() - 1, static_cast<size_t>(p * static_cast<double>(sorted.size())));
  std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(at), sorted.end());
  return sorted[at];
}

}  // namespace bench
