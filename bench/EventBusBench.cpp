/*
 * Times the event bus with ten listeners under one key: a two-argument broadcast, then adding and
 * removing an eleventh. Both benchmarks clear the shared bus on entry and on exit, so no listener
 * passes from one to the other.
 */
#include <benchmark/benchmark.h>

#include "bench/PerfTable.h"
#include "foundation/ComEventCenter.h"

namespace {

struct Counter {
  double total = 0;
  void Add(int diamonds, double coins) { total += diamonds + coins; }
};

// A reward broadcast as the home screen sends it, reaching ten listeners.
void BM_BusBroadcastTenListeners(benchmark::State& state) {
  ComEventCenter::Clear();
  Counter counters[10];
  for (Counter& c : counters)
    ComEventCenter::AddListener(ComEventTypeEnum::addRewardParPanel, EventCallBack(&c, &Counter::Add));
  // Each pass adds 1 + 2.5 = 3.5 to every counter; the explicit types match the parameters of
  // Counter::Add.
  for (auto _ : state) ComEventCenter::Broadcast<int, double>(ComEventTypeEnum::addRewardParPanel, 1, 2.5);
  benchmark::DoNotOptimize(counters[9].total);
  // The listeners point at counters on this stack frame, so they must go before it returns.
  ComEventCenter::Clear();
}
BENCHMARK(BM_BusBroadcastTenListeners)->Repetitions(5)->ReportAggregatesOnly(true);
PERF_ROW(BM_BusBroadcastTenListeners, "Bus broadcast of (int, double) to 10 listeners",
         "one lookup, one type test, the calls; no allocation", 1.0, "ns per broadcast", 0);

// Adding and then removing a listener under a key that already holds ten.
void BM_BusAddRemove(benchmark::State& state) {
  ComEventCenter::Clear();
  Counter counters[11];
  for (int i = 0; i < 10; ++i)
    ComEventCenter::AddListener(ComEventTypeEnum::addRewardParPanel, EventCallBack(&counters[i], &Counter::Add));
  for (auto _ : state) {
    ComEventCenter::AddListener(ComEventTypeEnum::addRewardParPanel, EventCallBack(&counters[10], &Counter::Add));
    // This callback is built anew from the same object and method, so removal has to match on
    // those for the list to return to ten.
    ComEventCenter::RemoveListener(ComEventTypeEnum::addRewardParPanel, EventCallBack(&counters[10], &Counter::Add));
  }
  ComEventCenter::Clear();
}
BENCHMARK(BM_BusAddRemove)->Repetitions(5)->ReportAggregatesOnly(true);
PERF_ROW(BM_BusAddRemove, "Bus add then remove of a listener beside 10 others", "", 1.0, "ns per pair", 0);

}  // namespace
