#include <benchmark/benchmark.h>

#include <coroutine>
#include <exception>
#include <functional>
#include <vector>

#include "bench/PerfTable.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"

namespace {

struct Owner : engine::Component {};

constexpr int kRoutines = 10000;
constexpr float kFrame = 1.0f / 60;

engine::Routine Pulse(float period) {
  for (;;) co_await engine::Wait::Seconds(period);
}

// 10,000 routines on 100 components waiting on game time with the periods `period(i)`.
struct Routines {
  engine::Runtime rt;
  explicit Routines(const std::function<float(int)>& period) {
    std::vector<Owner*> owners;
    for (int i = 0; i < 100; ++i) owners.push_back(engine::Entity::Create("owner")->Add<Owner>());
    for (int i = 0; i < kRoutines; ++i) owners[i % 100]->StartRoutine(Pulse(period(i)));
    rt.StepFrames(200);  // spread the deadlines
  }
};

float BusyPeriod(int i) { return 0.5f + 2.0f * static_cast<float>(i % 97) / 97.0f; }

// Periods of 0.5 to 2.5 s, so a frame resumes a few of them (about 1.3%) and re-files them, as a
// busy scene would.
void BM_RoutinesWaitingOnGameTime(benchmark::State& state) {
  Routines routines(BusyPeriod);
  for (auto _ : state) routines.rt.Step(kFrame);
}
BENCHMARK(BM_RoutinesWaitingOnGameTime)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Deadlines far off: the frame's cost of routines that only wait.
void BM_RoutinesOnlyWaiting(benchmark::State& state) {
  Routines routines([](int) { return 1e9f; });
  for (auto _ : state) routines.rt.Step(kFrame);
}
BENCHMARK(BM_RoutinesOnlyWaiting)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Every routine due every frame: the frame's cost is its resumes.
void BM_RoutinesAllResuming(benchmark::State& state) {
  Routines routines([](int) { return 0.001f; });
  for (auto _ : state) routines.rt.Step(kFrame);
}
BENCHMARK(BM_RoutinesAllResuming)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The floor: a vector of timers, each with its deadline, period and callback, scanned every
// frame; a due one runs its callback and takes its next deadline.
struct Timers {
  struct Timer {
    double due;
    float period;
    std::function<void()> fn;
  };
  std::vector<Timer> timers;
  double now = 0;
  int fired = 0;
  explicit Timers(const std::function<float(int)>& period) {
    for (int i = 0; i < kRoutines; ++i) timers.push_back({period(i), period(i), [this] { ++fired; }});
    for (int f = 0; f < 200; ++f) Frame();
  }
  void Frame() {
    now += kFrame;
    for (Timer& t : timers)
      if (t.due <= now) {
        t.fn();
        t.due = now + t.period;
      }
  }
};

void BM_TimersBusyFloor(benchmark::State& state) {
  Timers timers(BusyPeriod);
  for (auto _ : state) timers.Frame();
  benchmark::DoNotOptimize(timers.fired);
}
BENCHMARK(BM_TimersBusyFloor)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_TimersOnlyWaitingFloor(benchmark::State& state) {
  Timers timers([](int) { return 1e9f; });
  for (auto _ : state) timers.Frame();
  benchmark::DoNotOptimize(timers.fired);
}
BENCHMARK(BM_TimersOnlyWaitingFloor)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_TimersAllFiringFloor(benchmark::State& state) {
  Timers timers([](int) { return 0.001f; });
  for (auto _ : state) timers.Frame();
  benchmark::DoNotOptimize(timers.fired);
}
BENCHMARK(BM_TimersAllFiringFloor)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The other floor: the bare coroutine round trip. 10,000 coroutines, each counting and
// suspending in a loop, frames on the heap in the order made, resumed in turn from a vector of
// handles: what any resume of a C++20 coroutine costs, with no scheduler at all.
struct BareLoop {
  struct promise_type {
    BareLoop get_return_object() { return {std::coroutine_handle<promise_type>::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  std::coroutine_handle<promise_type> handle;
};

BareLoop Counting(int& count) {
  for (;;) {
    ++count;
    co_await std::suspend_always{};
  }
}

void BM_CoroutineResumeFloor(benchmark::State& state) {
  int count = 0;
  std::vector<std::coroutine_handle<BareLoop::promise_type>> loops;
  for (int i = 0; i < kRoutines; ++i) loops.push_back(Counting(count).handle);
  for (auto _ : state)
    for (auto h : loops) h.resume();
  for (auto h : loops) h.destroy();
  benchmark::DoNotOptimize(count);
}
BENCHMARK(BM_CoroutineResumeFloor)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

PERF_ROW(BM_RoutinesWaitingOnGameTime,
         "Routines: frame of 10,000 waiting on game time, about 1.3% resuming, per routine", "<= 20 ns",
         1.0 / kRoutines, "ns", 20);
PERF_FLOOR(BM_RoutinesWaitingOnGameTime, BM_TimersBusyFloor, "a vector of 10,000 timers, the same periods", 2);
PERF_ROW(BM_RoutinesOnlyWaiting, "Routines: frame cost per waiting routine (10,000 waiting, none due)", "report",
         1.0 / kRoutines, "ns", 0);
PERF_FLOOR(BM_RoutinesOnlyWaiting, BM_TimersOnlyWaitingFloor, "a vector of 10,000 timers, none due", 2);
PERF_ROW(BM_RoutinesAllResuming, "Routines: cost per resume (10,000 due every frame, resumed and re-filed)", "report",
         1.0 / kRoutines, "ns", 0);
PERF_FLOOR(BM_RoutinesAllResuming, BM_TimersAllFiringFloor, "a vector of 10,000 timers all firing", 2);
PERF_ROW(BM_RoutinesAllResuming, "Routines: cost per resume, against the bare coroutine round trip", "report",
         1.0 / kRoutines, "ns", 0);
PERF_FLOOR(BM_RoutinesAllResuming, BM_CoroutineResumeFloor,
           "10,000 bare coroutines resumed in turn from a vector of handles", 2);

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
PERF_ROW(BM_RoutineStartAndStop, "Routines: start from a lambda, run to the first wait, stop", "report", 1.0, "ns", 0);

}  // namespace
