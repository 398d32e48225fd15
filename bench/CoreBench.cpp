/*
 * Times two engine operations: stepping a world of 10,000 small components, and cloning a
 * 20-entity template. The stepping is set beside a floor that does the same arithmetic through
 * plain virtual calls, so the ratio of the two shows what the engine adds. In each benchmark the
 * objects to work on are built before the timed loop, and the medians of five repetitions feed the
 * performance table.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/PerfTable.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"

namespace {

// Four component types with a little work each, mixed across entities.
struct A : engine::Component {
  float v = 0;
  void Update() override { v += 1.0f; }
};
struct B : engine::Component {
  int n = 0;
  // Flips between 0 and 3, so the int cannot overflow however long the run.
  void Update() override { n ^= 3; }
};
struct C : engine::Component {
  double d = 0;
  void Update() override { d += 0.5; }
};
struct D : engine::Component {
  unsigned u = 1;
  void Update() override { u = u * 1664525u + 1013904223u; }
};

constexpr int kComponents = 10000;

void BM_UpdateDispatch(benchmark::State& state) {
  engine::Runtime rt;
  for (int i = 0; i < kComponents; ++i) {
    engine::Entity* e = engine::Entity::Create("e");
    // Types alternate, so neighbours in creation order differ; 10,000 gives 2,500 of each.
    switch (i % 4) {
      case 0:
        e->Add<A>();
        break;
      case 1:
        e->Add<B>();
        break;
      case 2:
        e->Add<C>();
        break;
      default:
        e->Add<D>();
        break;
    }
  }
  // An untimed first step, so one-time work for new components stays out of the figure.
  rt.Step(1 / 60.0f);
  for (auto _ : state) rt.Step(1 / 60.0f);
  state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(BM_UpdateDispatch)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
// The scale turns the time of a whole step into a share: 150,000 ns over 10,000 components is 15
// ns each.
PERF_ROW(BM_UpdateDispatch, "Update dispatch, 10,000 active components of four types", "at most 20 ns per component",
         1.0 / kComponents, "ns per component", 20);

// The floor: the same four kinds of work as virtual calls on heap objects made in the same order.
struct Work {
  virtual ~Work() = default;
  virtual void Update() = 0;
};
struct WorkA : Work {
  float v = 0;
  void Update() override { v += 1.0f; }
};
struct WorkB : Work {
  int n = 0;
  void Update() override { n ^= 3; }
};
struct WorkC : Work {
  double d = 0;
  void Update() override { d += 0.5; }
};
struct WorkD : Work {
  unsigned u = 1;
  void Update() override { u = u * 1664525u + 1013904223u; }
};

void BM_UpdateDispatchFloor(benchmark::State& state) {
  std::vector<std::unique_ptr<Work>> objects;
  for (int i = 0; i < kComponents; ++i) {
    switch (i % 4) {
      case 0:
        objects.push_back(std::make_unique<WorkA>());
        break;
      case 1:
        objects.push_back(std::make_unique<WorkB>());
        break;
      case 2:
        objects.push_back(std::make_unique<WorkC>());
        break;
      default:
        objects.push_back(std::make_unique<WorkD>());
        break;
    }
  }
  for (auto _ : state) {
    for (const auto& o : objects) o->Update();
    // Makes the compiler treat the stored values as read, so it cannot drop or merge the updates.
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_UpdateDispatchFloor)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
PERF_FLOOR(BM_UpdateDispatch, BM_UpdateDispatchFloor, "virtual calls on 10,000 heap objects of four types", 2);

struct Holder : engine::Component {
  engine::Ref<engine::Entity> other;
  engine::Ref<A> a;
};

void BM_CloneTemplate20(benchmark::State& state) {
  engine::Runtime rt;
  engine::Templates::Register("Bench/Twenty", [] {
    engine::Entity* root = engine::Entity::Create("root");
    engine::Entity* parent = root;
    for (int i = 1; i < 20; ++i) {
      // Every fourth child starts a new branch at the root and the others hang from the one
      // before: 1-2-3, 4-5-6-7, and so on up to 16-17-18-19.
      engine::Entity* e = engine::Entity::Create("child", &(i % 4 == 0 ? root : parent)->transform());
      auto* h = e->Add<Holder>();
      // The entity made just before, which is not always the transform parent: child 4 hangs from
      // the root but refers to child 3.
      h->other = parent;
      h->a = e->Add<A>();
      parent = e;
    }
    return root;
  });
  engine::Entity* tmpl = engine::Templates::Get("Bench/Twenty");
  for (auto _ : state) {
    engine::Entity* copy = engine::Clone(*tmpl);
    benchmark::DoNotOptimize(copy);
    // Teardown is untimed, and it must happen each round or the copies would pile up in the world.
    state.PauseTiming();
    engine::DestroyNow(copy);
    rt.Step(1 / 60.0f);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_CloneTemplate20)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
PERF_ROW(BM_CloneTemplate20, "Clone of a 20-entity template", "at most 50 us", 1e-3, "us", 50);

}  // namespace
