#include <benchmark/benchmark.h>

#include "bench/Readme.h"
#include "engine/core/Entity.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Tweens.h"

namespace {

constexpr int kTweens = 10000;

// 10,000 running tweens of the common kinds (local moves, scales, rotations, plain floats),
// endless yoyo loops so none finishes while measured.
void BM_TweenFrame10k(benchmark::State& state) {
  engine::Runtime rt;
  std::vector<float> values(kTweens / 4, 0.0f);
  for (int i = 0; i < kTweens; ++i) {
    engine::Entity* e = engine::Entity::Create("e");
    engine::Transform& t = e->transform();
    engine::Tween tw;
    switch (i % 4) {
      case 0:
        tw = engine::tween::MoveLocal(t, engine::Vector3(1, 2, 3), 1.0f + (i % 7) * 0.1f);
        break;
      case 1:
        tw = engine::tween::Scale(t, 2.0f, 0.7f);
        break;
      case 2:
        tw = engine::tween::RotateLocal(t, engine::Vector3(0, 90, 0), 1.3f);
        break;
      default: {
        float* v = &values[i / 4];
        tw = engine::tween::To(
            e, [v] { return *v; }, [v](const float& x) { *v = x; }, 10.0f, 0.9f);
        break;
      }
    }
    tw.Loop(-1, engine::LoopType::Yoyo).Ease(static_cast<engine::Easing>(i % 31));
  }
  rt.Step(1 / 60.0f);
  for (auto _ : state) rt.Step(1 / 60.0f);
  state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_TweenFrame10k)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
README_ROW(BM_TweenFrame10k, "Tween update, 10,000 running tweens (moves, scales, rotations, floats)",
           "at most 100 ns per tween per frame", 1.0 / kTweens, "ns per tween", 100);

}  // namespace
