#include <benchmark/benchmark.h>

#include <random>

#include "bench/Readme.h"
#include "engine/core/Entity.h"
#include "engine/core/Runtime.h"
#include "engine/mesh/Hull.h"
#include "engine/physics/ColliderBox.h"
#include "engine/physics/ColliderMesh.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace {

using namespace engine;
using namespace engine::physics;

// 1,000 static boxes of half extent 0.5-2 m, turned at random, in a 100 x 20 x 200 m volume,
// and rays of 50-100 m from inside it.
struct BoxField {
  std::vector<Ray> rays;
  std::vector<float> lengths;
  explicit BoxField(unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> x(-50, 50), y(-10, 10), z(-100, 100), half(0.5f, 2), angle(0, 360),
        unit(-1, 1), length(50, 100);
    for (int i = 0; i < 1000; ++i) {
      Entity* e = Entity::Create("box");
      e->transform().SetPositionAndRotation({x(rng), y(rng), z(rng)},
                                            math::FromEuler({angle(rng), angle(rng), angle(rng)}));
      e->Add<ColliderBox>()->SetSize(Vector3(half(rng), half(rng), half(rng)) * 2.0f);
    }
    for (int i = 0; i < 1024; ++i) {
      Vector3 d(unit(rng), unit(rng), unit(rng));
      if (glm::length(d) < 0.05f) d = Vector3(0, 0, 1);
      rays.push_back({{x(rng), y(rng), z(rng)}, glm::normalize(d)});
      lengths.push_back(length(rng));
    }
  }
};

void BM_RayNearest1000Boxes(benchmark::State& state) {
  Runtime rt;
  Install(rt);
  BoxField field(11);
  size_t i = 0, hits = 0;
  for (auto _ : state) {
    auto hit = Physics::Ray(field.rays[i & 1023], field.lengths[i & 1023]);
    hits += hit.has_value();
    benchmark::DoNotOptimize(hit);
    ++i;
  }
  state.counters["hit rate"] = double(hits) / double(i);
}
BENCHMARK(BM_RayNearest1000Boxes)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
README_ROW(BM_RayNearest1000Boxes, "Nearest-hit ray of 50-100 m among 1,000 turned static boxes", "at most 4 us", 1e-3,
           "us", 4);

void BM_RayAll1000Boxes(benchmark::State& state) {
  Runtime rt;
  Install(rt);
  BoxField field(11);
  size_t i = 0;
  for (auto _ : state) {
    auto hits = Physics::RayAll(field.rays[i & 1023], field.lengths[i & 1023]);
    benchmark::DoNotOptimize(hits);
    ++i;
  }
}
BENCHMARK(BM_RayAll1000Boxes)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
README_ROW(BM_RayAll1000Boxes, "All-hits ray of 50-100 m among 1,000 turned static boxes", "at most 8 us", 1e-3, "us",
           8);

void BM_PhysicsStep50Debris(benchmark::State& state) {
  Runtime rt;
  PhysicsWorld& world = Install(rt);
  Entity* floor = Entity::Create("floor");
  floor->transform().SetPosition({0, -0.5f, 0});
  floor->Add<ColliderBox>()->SetSize({60, 1, 60});
  // Debris: convex pieces of a cut sphere, kept awake, dropped in a loose heap.
  const mesh::Hull sphere(mesh::MakeUvSphere(0.5f, 11, 25));
  std::vector<mesh::Hull> pieces;
  auto halves = sphere.Split({0, 0, 0}, {1, 0.2f, 0.1f});
  for (auto* h : {&halves.above, &halves.below}) {
    auto q = h->Split({0, 0, 0}, {0.1f, 0.3f, 1});
    pieces.push_back(q.above);
    pieces.push_back(q.below);
  }
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> spread(-6, 6);
  for (int i = 0; i < 50; ++i) {
    Entity* e = Entity::Create("debris");
    e->transform().SetPosition({spread(rng), 0.5f + float(i % 5) * 0.6f, spread(rng)});
    auto* mc = e->Add<ColliderMesh>();
    mc->SetConvex(true);
    const mesh::MeshData& m = pieces[size_t(i) % pieces.size()].mesh();
    mc->SetMesh(m.vertices, m.triangles);
    auto* body = e->Add<RigidBody>();
    body->SetSleepThreshold(0);
    body->SetAngularDrag(2.5f);
  }
  for (int i = 0; i < 100; ++i) world.Step(Time::kFixedStep);
  for (auto _ : state) world.Step(Time::kFixedStep);
}
BENCHMARK(BM_PhysicsStep50Debris)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
README_ROW(BM_PhysicsStep50Debris, "Physics step with 50 awake debris pieces on a floor", "at most 0.5 ms", 1e-6, "ms",
           0.5);

void BM_Cut500Triangles(benchmark::State& state) {
  const mesh::Hull sphere(mesh::MakeUvSphere(1, 11, 25));
  for (auto _ : state) {
    auto halves = sphere.Split({0.05f, 0.02f, 0}, {0.6f, 0.7f, 0.2f});
    benchmark::DoNotOptimize(halves);
  }
}
BENCHMARK(BM_Cut500Triangles)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
README_ROW(BM_Cut500Triangles, "Cut of a 500-triangle mesh by one plane, caps filled", "at most 0.5 ms", 1e-6, "ms",
           0.5);

}  // namespace
