#include <benchmark/benchmark.h>

#include "bench/Readme.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"

namespace {

struct Owner : engine::Component {};

constexpr int kRoutines = 10000;

engine::Routine Pulse(float period) {
  for (;;) co_await engine::Wait::Seconds(period);
}

// 10,000 routines on 100 components wait on game time with periods of 0.5 to 2.5 s, so a
// frame resumes a few of them and re-files them, as a busy scene would.
void BM_RoutinesWaitingOnGameTime(benchmark::State& state) {
  engine::Runtime rt;
  std::vector<Owner*> owners;
  for (int i = 0; i < 100; ++i) owners.push_back(engine::Entity::Create("owner")->Add<Owner>());
  for (int i = 0; i < kRoutines; ++i) owners[i % 100]->StartRoutine(Pulse(0.5f + 2.0f * (i % 97) / 97.0f));
  rt.StepFrames(200);  // spread the deadlines
  for (auto _ : state) rt.Step(1.0f / 60);
  state.counters["routines"] = kRoutines;
}
BENCHMARK(BM_RoutinesWaitingOnGameTime)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
README_ROW(BM_RoutinesWaitingOnGameTime, "Routines: frame cost per routine waiting on game time (10,000 waiting)",
           "<= 20 ns", 1.0 / kRoutines, "ns", 20);

// Starting a routine from a capturing lambda (body run to its first wait) and stopping it.
void BM_RoutineStartAndStop(benchmark::State& state) {
  engine::Runtime rt;
  Owner* owner = engine::Entity::Create("owner")->Add<Owner>();
  int counter = 0;
  for (auto _ : state) {
    engine::RoutineHandle h = owner->StartRoutine([&counter]() -> engine::Routine {
      ++counter;
      co_await engine::Wait::Seconds(1.0f);
    });
    owner->StopRoutine(h);
  }
  benchmark::DoNotOptimize(counter);
}
BENCHMARK(BM_RoutineStartAndStop)->Repetitions(5)->ReportAggregatesOnly(true);
README_ROW(BM_RoutineStartAndStop, "Routines: start from a lambda, run to the first wait, stop", "report", 1.0, "ns",
           0);

}  // namespace
