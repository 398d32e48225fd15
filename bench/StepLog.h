#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Runtime;
}

namespace bench {

// The game's step of every frame of a run, with a line on what the slowest one did: its scene,
// the waves it built and the components it made (net). Before and After bracket one frame's
// step. A step is counted in the CPU time of the thread running it: on a shared machine its wall
// time also holds the waits for a core, which the line shows beside it.
class StepLog {
 public:
  void Before(const engine::Runtime& rt);
  void After(const engine::Runtime& rt);
  size_t frames() const { return steps_.size(); }
  double Slowest() const;
  double Percentile(double p) const;
  // "frame N, SCENE: step X ms (wall Y ms); waves built W, components +C"; empty before any frame.
  std::string SlowestTrace() const { return slowest_.empty() ? std::string() : slowest_.front().second; }
  // The lines of the kKept slowest frames, slowest first.
  std::vector<std::string> SlowestTraces() const;
  static constexpr size_t kKept = 5;

 private:
  std::vector<double> steps_;
  size_t componentsBefore_ = 0;
  int wavesBefore_ = 0;
  double cpuBefore_ = 0, wallBefore_ = 0;
  std::string sceneBefore_;
  std::vector<std::pair<double, std::string>> slowest_;  // slowest first
};

// Waves the shooting scene's registry holds on every line (0 outside one).
int WavesBuilt();

}  // namespace bench
