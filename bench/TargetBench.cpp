// The game's own target template: its two-stage pre-cut as a wave is built, and the frame of
// its break.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/PerfTable.h"
#include "content/templates/ShootingTemplates.h"
#include "engine/core/Entity.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "foundation/Help.h"
#include "shooting/levels/BreakableItem.h"
#include "shooting/levels/ShatterTool.h"

namespace {

struct TargetWorld {
  engine::Runtime rt;
  engine::Entity* floor = nullptr;
  TargetWorld() {
    engine::physics::Install(rt);
    content::RegisterTargets();
  }
  // A copy of the first target standing on the track, not yet cut.
  static engine::Entity* Place() {
    const std::string path = std::string(content::kTargetFolder) + "/" + content::TargetNames()[0];
    return engine::Clone(*engine::Templates::Get(path), engine::Vector3(0, 0, 20), engine::Quaternion(1, 0, 0, 0));
  }
  static void PreCut(engine::Entity* target) {
    ShatterTool* tool = target->GetInChildren<ShatterTool>();
    tool->Shatter(tool->entity().transform().position());
  }
};

void BM_TargetPreCut(benchmark::State& state) {
  TargetWorld w;
  size_t pieces = 0, runs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    engine::Random::SetSeed(7 + runs++ % 16);  // the same cuts in every build, so runs compare
    Help::_lastX = 0;
    engine::Entity* target = TargetWorld::Place();
    state.ResumeTiming();
    TargetWorld::PreCut(target);
    state.PauseTiming();
    pieces = target->GetInChildren<ShatterTool>()->allSmallObjs.size();
    engine::DestroyNow(target);
    w.rt.Step(1.0f / 60);
    state.ResumeTiming();
  }
  state.counters["pieces"] = static_cast<double>(pieces);
}
// One round of the 16 seeds per repetition, so every run (and callgrind) sees the same cuts.
BENCHMARK(BM_TargetPreCut)->Iterations(16)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
PERF_ROW(BM_TargetPreCut, "Pre-cut of one target of the game's templates (two-stage fan cut, pieces made and hidden)",
         "at most 3 ms", 1e-6, "ms", 3);

// The break frame's two halves, medians over the iterations of the last repetition.
struct BreakHalves {
  std::vector<double> brk, step;
};
BreakHalves& Halves() {
  static BreakHalves halves;
  return halves;
}
double Median(std::vector<double> v) {
  if (v.empty()) return -1;
  std::nth_element(v.begin(), v.begin() + long(v.size() / 2), v.end());
  return v[v.size() / 2];
}

// The break and the frame it happens in: the target hidden, its pieces shown, given bodies
// and blasted, and the frame (its physics step) that takes them in.
void BM_TargetBreakFrame(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const auto ms = [](Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
  };
  TargetWorld w;
  BreakHalves halves;
  size_t runs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    engine::Random::SetSeed(7 + runs++ % 16);
    Help::_lastX = 0;
    engine::Entity* target = TargetWorld::Place();
    TargetWorld::PreCut(target);
    w.rt.Step(1.0f / 60);
    state.ResumeTiming();
    const auto t0 = Clock::now();
    target->Get<BreakableItem>()->Break();
    const auto t1 = Clock::now();
    w.rt.Step(1.0f / 60);
    const auto t2 = Clock::now();
    state.PauseTiming();
    halves.brk.push_back(ms(t0, t1));
    halves.step.push_back(ms(t1, t2));
    engine::DestroyNow(target);
    w.rt.Step(1.0f / 60);
    state.ResumeTiming();
  }
  Halves() = std::move(halves);
}
BENCHMARK(BM_TargetBreakFrame)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
PERF_ROW(BM_TargetBreakFrame,
         "Break frame of one target of the game's templates (hide, show and blast its pieces, one step)",
         "at most 2 ms", 1e-6, "ms", 2);
const int kBreakHalves[] = {
    bench::AddRow({"BM_TargetBreakFrame",
                   "  of which the break (hide the target, show, give bodies to and blast its pieces)", "report", 1,
                   "ms", 0, [] { return Median(Halves().brk); }}),
    bench::AddRow({"BM_TargetBreakFrame", "  of which the frame's step (the physics step: broadphase, first contacts)",
                   "report", 1, "ms", 0, [] { return Median(Halves().step); }}),
};

}  // namespace
