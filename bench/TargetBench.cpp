// The game's own target template: its two-stage pre-cut as a wave is built, and the frame of
// its break.
#include <benchmark/benchmark.h>

#include "bench/Readme.h"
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
BENCHMARK(BM_TargetPreCut)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
README_ROW(BM_TargetPreCut, "Pre-cut of one target of the game's templates (two-stage fan cut, pieces made and hidden)",
           "at most 3 ms", 1e-6, "ms", 3);

// The break and the frame it happens in: the target hidden, its pieces shown, given bodies
// and blasted, and the physics step that takes them in.
void BM_TargetBreakFrame(benchmark::State& state) {
  TargetWorld w;
  size_t runs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    engine::Random::SetSeed(7 + runs++ % 16);
    Help::_lastX = 0;
    engine::Entity* target = TargetWorld::Place();
    TargetWorld::PreCut(target);
    w.rt.Step(1.0f / 60);
    state.ResumeTiming();
    target->Get<BreakableItem>()->Break();
    w.rt.Step(1.0f / 60);
    state.PauseTiming();
    engine::DestroyNow(target);
    w.rt.Step(1.0f / 60);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_TargetBreakFrame)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
README_ROW(BM_TargetBreakFrame,
           "Break frame of one target of the game's templates (hide, show and blast its pieces, one step)",
           "at most 2 ms", 1e-6, "ms", 2);

}  // namespace
