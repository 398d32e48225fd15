/*
 * Times one frame of many level-object motions running together. Setup builds 300 entities split
 * evenly between three motion scripts, then the timed loop steps the shared runtime, so one
 * iteration covers the whole crowd. The table row divides that time back down to a single motion.
 */
#include <benchmark/benchmark.h>

#include "bench/PerfTable.h"
#include "engine/core/Entity.h"
#include "engine/core/Runtime.h"
#include "shooting/levels/ObjectRotate.h"
#include "shooting/levels/ObjectSwing.h"
#include "shooting/levels/WaveMoveScript.h"

namespace {

constexpr int kMotions = 300;

// A busy track many times over: barrier rotators, pendulums and waypoint movers in equal parts,
// stepped one frame of one physics step at a time.
void BM_LevelMotionFrame(benchmark::State& state) {
  engine::Runtime rt;
  for (int i = 0; i < kMotions; ++i) {
    engine::Entity* e = engine::Entity::Create("Barrier");
    switch (i % 3) {
      case 0: {
        auto* r = e->Add<ObjectRotate>();
        r->M_Rotate = GamEnum::RotateType::Y;
        r->IsRotation = GamEnum::LoopMode::ClockwiseOrAnticlockwise;
        r->RoatateAngle = 45;
        // Case 0 sees i = 0, 3, 6 and so on, whose remainders by 7 run through 0 to 6, so turn
        // times spread from 1.0 to 1.6 and the rotators drift out of step.
        r->RotateTime = 1.0f + 0.1f * static_cast<float>(i % 7);
        r->StopTime = 0.2f;
        break;
      }
      case 1: {
        auto* s = e->Add<ObjectSwing>();
        s->SwingAngle = 30;
        s->SwingPeriod = 1.2f;
        break;
      }
      default: {
        auto* m = e->Add<WaveMoveScript>();
        for (float x : {-1.5f, 1.5f}) {
          engine::Entity* dot = engine::Entity::Create("MoveDot", &e->transform());
          dot->transform().SetLocalPosition({x, 0, 0});
          WaveMoveScript::moveData d;
          d.pos = &dot->transform();
          d.moveTime = 1.5f;
          d.StopTime = 0.2f;
          m->movePos.push_back(d);
        }
        break;
      }
    }
  }
  // Ten untimed steps keep first-frame work out of the measurement.
  for (int f = 0; f < 10; ++f) rt.Step(0.02f);
  for (auto _ : state) rt.Step(0.02f);
  state.SetItemsProcessed(state.iterations() * kMotions);
}
BENCHMARK(BM_LevelMotionFrame)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
// The scale turns nanoseconds per frame into microseconds per motion: 300,000 ns * 1e-3 / 300 = 1
// us, exactly the limit.
PERF_ROW(BM_LevelMotionFrame, "Frame of 300 level-object motions (barrier turns, swings, waypoint slides)",
         "at most 1 us per motion", 1e-3 / kMotions, "us per motion", 1);

}  // namespace
