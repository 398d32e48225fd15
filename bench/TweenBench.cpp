#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/PerfTable.h"
#include "engine/core/Entity.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tweens.h"

namespace {

constexpr int kTweens = 10000;
constexpr int kEasings = 31;  // every named ease, linear to in-out bounce

// 10,000 running tweens of the common kinds (local moves, scales, rotations, plain floats),
// endless yoyo loops so none finishes while measured. The ease is out-quad (the default), or
// each tween takes the next of the 31 named eases in turn.
void TweenFrame(benchmark::State& state, bool everyEase) {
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
    tw.Loop(-1, engine::LoopType::Yoyo)
        .Ease(everyEase ? static_cast<engine::Easing>(i % kEasings) : engine::Easing::OutQuad);
  }
  rt.Step(1 / 60.0f);
  for (auto _ : state) rt.Step(1 / 60.0f);
  state.SetItemsProcessed(state.iterations() * kTweens);
}

void BM_TweenFrame10kEveryEase(benchmark::State& state) { TweenFrame(state, true); }
BENCHMARK(BM_TweenFrame10kEveryEase)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
void BM_TweenFrame10kOutQuad(benchmark::State& state) { TweenFrame(state, false); }
BENCHMARK(BM_TweenFrame10kOutQuad)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

// The floors: a flat array of running values, each frame advanced, eased, interpolated and
// written as a vec3 into a heap object (or as a float into a flat array), yoyo looping.
struct Target {
  engine::Vector3 position{0};
  float other[12] = {};  // a transform's worth of other state beside the written value
};
struct Clock {
  float duration, elapsed = 0;
  bool backwards = false;
  // The eased fraction's input: 0 to 1, then back, each way one loop.
  float Advance(float dt) {
    elapsed += dt;
    if (elapsed >= duration) {
      elapsed -= duration;
      backwards = !backwards;
    }
    const float t = elapsed / duration;
    return backwards ? 1 - t : t;
  }
};
struct Running {
  Target* target;
  engine::Vector3 from, to;
  Clock clock;
  engine::Easing easing;
};

void Vec3Floor(benchmark::State& state, bool everyEase) {
  std::vector<std::unique_ptr<Target>> targets;
  std::vector<Running> running;
  for (int i = 0; i < kTweens; ++i) {
    targets.push_back(std::make_unique<Target>());
    running.push_back({targets.back().get(),
                       engine::Vector3(0),
                       engine::Vector3(1, 2, 3),
                       {1.0f + (i % 7) * 0.1f},
                       everyEase ? static_cast<engine::Easing>(i % kEasings) : engine::Easing::OutQuad});
  }
  for (auto _ : state) {
    for (Running& r : running) {
      const float t = r.clock.Advance(1 / 60.0f);
      const float eased = everyEase ? engine::Ease(r.easing, t) : t * (2 - t);
      r.target->position = r.from + (r.to - r.from) * eased;
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kTweens);
}
void BM_TweenVec3FloorEveryEase(benchmark::State& state) { Vec3Floor(state, true); }
BENCHMARK(BM_TweenVec3FloorEveryEase)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
void BM_TweenVec3FloorOutQuad(benchmark::State& state) { Vec3Floor(state, false); }
BENCHMARK(BM_TweenVec3FloorOutQuad)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

void BM_TweenFloatFloorOutQuad(benchmark::State& state) {
  std::vector<float> values(kTweens, 0);
  std::vector<Clock> clocks;
  for (int i = 0; i < kTweens; ++i) clocks.push_back({1.0f + (i % 7) * 0.1f});
  for (auto _ : state) {
    for (int i = 0; i < kTweens; ++i) {
      const float t = clocks[i].Advance(1 / 60.0f);
      values[i] = 10.0f * (t * (2 - t));
    }
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_TweenFloatFloorOutQuad)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

PERF_ROW(BM_TweenFrame10kEveryEase,
         "Tween update, 10,000 running tweens (moves, scales, rotations, floats), the 31 named eases in turn",
         "at most 100 ns per tween per frame", 1.0 / kTweens, "ns per tween", 100);
PERF_FLOOR(BM_TweenFrame10kEveryEase, BM_TweenVec3FloorEveryEase,
           "a flat array writing a vec3 into heap objects, the same eases", 4);
PERF_ROW(BM_TweenFrame10kOutQuad, "Tween update, 10,000 running tweens (moves, scales, rotations, floats), out-quad",
         "at most 100 ns per tween per frame", 1.0 / kTweens, "ns per tween", 100);
PERF_FLOOR(BM_TweenFrame10kOutQuad, BM_TweenVec3FloorOutQuad, "a flat array writing a vec3 into heap objects, out-quad",
           4);
PERF_ROW(BM_TweenFloatFloorOutQuad, "  for scale: a flat array of floats only, out-quad", "report", 1.0 / kTweens,
         "ns per tween", 0);

}  // namespace
