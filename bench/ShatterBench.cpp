// The shooting levels' breakables: a target is cut ahead of time into hidden pieces, and a kill
// only hides it, shows the pieces and blasts them. Both halves must fit a frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>

#include "bench/PerfTable.h"
#include "engine/core/Entity.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/mesh/Hull.h"
#include "engine/mesh/MeshConvert.h"
#include "engine/physics/ColliderBox.h"
#include "engine/physics/ColliderMesh.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace {

using namespace engine;
using namespace engine::physics;
using mesh::Hull;

// A 480-triangle target: a sphere stretched to a standing figure's proportions.
mesh::MeshData Target() {
  mesh::MeshData m = mesh::MakeUvSphere(1, 13, 20);
  for (Vector3& v : m.vertices) v *= Vector3(0.4f, 0.9f, 0.3f);
  return m;
}

// Normals of the target's cuts: x drawn away from the previous draw, then nearly vertical
// planes for the first stage and planes holding nearly the z direction for the second.
struct FanNormals {
  std::mt19937 rng;
  float previous = 0;
  explicit FanNormals(unsigned seed) : rng(seed) {}
  Vector3 Next(bool second) {
    std::uniform_real_distribution<float> unit(-1, 1);
    float x = unit(rng);
    for (int i = 0; i < 50 && std::abs((x + previous) * 0.5f - std::abs(previous)) < 0.3f; ++i) x = unit(rng);
    previous = x;
    const float side = std::sqrt(std::max(0.0f, 1 - x * x));
    if (!second) return {x, std::uniform_real_distribution<float>(-0.3f, 0.3f)(rng), side};
    return {x, side, std::uniform_real_distribution<float>(-0.15f, 0.15f)(rng)};
  }
};

Vector3 CenterOf(const Hull& h) {
  Vector3 lo, hi;
  h.mesh().boundsOf(lo, hi);
  return (lo + hi) * 0.5f;
}

constexpr size_t kSmallestPiece = 40;  // vertices; smaller pieces are dropped

// The two-stage cut: two planes through the centre, then each slice (smallest first) by three
// or four planes through its own centre.
std::vector<Hull> FanCut(const Hull& target, FanNormals& normals) {
  std::vector<Hull::Plane> first;
  for (int k = 0; k < 2; ++k) first.push_back({CenterOf(target), normals.Next(false)});
  std::vector<Hull> slices = target.SplitAll(first);
  std::erase_if(slices, [](const Hull& h) { return h.mesh().vertices.size() <= kSmallestPiece; });
  std::vector<std::pair<float, size_t>> order;
  for (size_t i = 0; i < slices.size(); ++i) {
    Vector3 lo, hi;
    slices[i].mesh().boundsOf(lo, hi);
    order.emplace_back((hi.x - lo.x) + (hi.y - lo.y), i);
  }
  std::sort(order.begin(), order.end());
  std::vector<Hull> shards;
  for (size_t i = 0; i < order.size(); ++i) {
    const Hull& slice = slices[order[i].second];
    const int count = 3 + int(2 * i / order.size());
    std::vector<Hull::Plane> planes;
    for (int k = 0; k < count; ++k) planes.push_back({CenterOf(slice), normals.Next(true)});
    for (Hull& h : slice.SplitAll(planes))
      if (h.mesh().vertices.size() > kSmallestPiece) shards.push_back(std::move(h));
  }
  return shards;
}

// The pre-cut as a wave builds it: the geometry, each shard's renderer mesh and its collision
// hull made now so the break builds nothing. Each repetition is one round of the 16 seeds (a
// fixed count, so callgrind runs of two builds compare).
void BM_FanCut480Triangles(benchmark::State& state) {
  const Hull target(Target());
  size_t pieces = 0, runs = 0;
  for (auto _ : state) {
    FanNormals normals(7 + unsigned(runs % 16));
    std::vector<Hull> shards = FanCut(target, normals);
    for (const Hull& h : shards) {
      Mesh rendered;
      mesh::ToRenderMesh(h.mesh(), rendered);
      const auto shape = std::make_shared<const MeshShape>(h.mesh().vertices, h.mesh().triangles);
      shape->PrepareHull();  // the pieces only ever collide convex
      benchmark::DoNotOptimize(shape.get());
    }
    pieces += shards.size();
    ++runs;
  }
  state.counters["pieces"] = double(pieces) / double(std::max<size_t>(runs, 1));
}
BENCHMARK(BM_FanCut480Triangles)
    ->Iterations(16)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
PERF_ROW(BM_FanCut480Triangles,
         "Two-stage fan cut of a 480-triangle target, shard meshes and collision shapes made (pre-cut)", "at most 3 ms",
         1e-6, "ms", 3);

void BM_FanCutGeometryOnly(benchmark::State& state) {
  const Hull target(Target());
  unsigned runs = 0;
  for (auto _ : state) {
    FanNormals normals(7 + runs++ % 16);
    benchmark::DoNotOptimize(FanCut(target, normals));
  }
}
BENCHMARK(BM_FanCutGeometryOnly)
    ->Iterations(16)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
PERF_ROW(BM_FanCutGeometryOnly, "  of which the cutting itself", "report", 1e-6, "ms", 0);

// The break frame's steps, medians over the iterations of the last repetition.
struct BreakSteps {
  std::vector<double> hide, show, bodies, blast, step;
};
BreakSteps& Steps() {
  static BreakSteps steps;
  return steps;
}
double Median(std::vector<double> v) {
  if (v.empty()) return -1;
  std::nth_element(v.begin(), v.begin() + long(v.size() / 2), v.end());
  return v[v.size() / 2];
}

constexpr int kPieces = 17;

// A target on a floor with 17 hidden pieces made ahead of time. Each iteration breaks it (the
// frame: hide the whole, show and place the pieces, give them bodies, blast, one physics step),
// then parks the pieces again untimed.
void BM_BreakFrame17Pieces(benchmark::State& state) {
  Runtime rt;
  PhysicsWorld& world = Install(rt);
  Entity* floor = Entity::Create("floor");
  floor->transform().SetPosition({0, -0.5f, 0});
  floor->Add<ColliderBox>()->SetSize({60, 1, 60});
  // Other targets of the wave, so the broadphase is not empty.
  for (int i = 0; i < 12; ++i) {
    Entity* other = Entity::Create("other");
    other->transform().SetPosition({float(i % 4) * 2 - 3, 1, float(i / 4) * 2 + 4});
    other->Add<ColliderBox>()->SetSize({0.8f, 1.8f, 0.6f});
  }
  const Hull target(Target());
  auto targetMesh = std::make_shared<Mesh>();
  mesh::ToRenderMesh(target.mesh(), *targetMesh);
  Entity* whole = Entity::Create("target");
  whole->transform().SetPosition({0, 1, 0});
  whole->Add<MeshFilter>()->SetSharedMesh(targetMesh);
  auto* wholeRenderer = whole->Add<MeshRenderer>();
  auto* wholeCollider = whole->Add<ColliderMesh>();
  wholeCollider->SetMesh(*targetMesh);

  FanNormals normals(7);
  std::vector<Hull> shards = FanCut(target, normals);
  while (shards.size() < size_t(kPieces)) shards.push_back(shards[shards.size() % 4]);
  shards.resize(size_t(kPieces));
  std::vector<Entity*> pieces;
  for (const Hull& h : shards) {
    Entity* e = Entity::Create("piece");
    auto m = std::make_shared<Mesh>();
    mesh::ToRenderMesh(h.mesh(), *m);
    e->Add<MeshFilter>()->SetSharedMesh(m);
    e->Add<MeshRenderer>();
    auto shape = std::make_shared<const MeshShape>(h.mesh().vertices, h.mesh().triangles);
    shape->PrepareHull();
    e->Add<ColliderMesh>()->SetMesh(std::move(shape));
    e->SetLayer(Layers::kIgnoreRaycast);
    e->transform().SetPosition({-999, -999, -999});
    e->SetActive(false);
    pieces.push_back(e);
  }
  using Clock = std::chrono::steady_clock;
  auto ms = [](Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
  };
  BreakSteps steps;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    wholeCollider->SetEnabled(false);
    wholeRenderer->SetEnabled(false);
    const auto t1 = Clock::now();
    for (Entity* e : pieces) {
      e->transform().SetPositionAndRotation(whole->transform().position(), whole->transform().rotation());
      e->Get<ColliderMesh>()->SetConvex(true);
      e->SetActive(true);
    }
    const auto t2 = Clock::now();
    for (Entity* e : pieces) {
      auto* body = e->Add<RigidBody>();
      body->SetMass(1);
      body->SetAngularDrag(2.5f);
      body->SetConstraints(kFreezePositionZ);
    }
    const auto t3 = Clock::now();
    const Vector3 centre = wholeCollider->bounds().center() + Vector3(0, 0.7f, 0);
    for (size_t i = 0; i < pieces.size(); ++i)
      pieces[i]->Get<RigidBody>()->AddExplosionForce(3, centre + Vector3(i % 2 ? -0.1f : 0.1f, 0, 0), 3, 1,
                                                     ForceMode::Impulse);
    const auto t4 = Clock::now();
    world.Step(Time::kFixedStep);
    const auto t5 = Clock::now();
    steps.hide.push_back(ms(t0, t1));
    steps.show.push_back(ms(t1, t2));
    steps.bodies.push_back(ms(t2, t3));
    steps.blast.push_back(ms(t3, t4));
    steps.step.push_back(ms(t4, t5));

    state.PauseTiming();
    for (Entity* e : pieces) {
      DestroyNow(e->Get<RigidBody>());
      e->transform().SetPositionAndRotation({-999, -999, -999}, math::FromEuler({90, 0, 0}));
      e->Get<ColliderMesh>()->SetConvex(false);
      e->SetActive(false);
    }
    wholeCollider->SetEnabled(true);
    wholeRenderer->SetEnabled(true);
    world.Step(Time::kFixedStep);
    state.ResumeTiming();
  }
  Steps() = std::move(steps);
}
BENCHMARK(BM_BreakFrame17Pieces)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
PERF_ROW(BM_BreakFrame17Pieces, "Break frame of a pre-cut target: hide, show and blast 17 pieces, one physics step",
         "at most 2 ms", 1e-6, "ms", 2);
const int kBreakSteps[] = {
    bench::AddRow({"BM_BreakFrame17Pieces", "  of which hiding the whole", "report", 1, "ms", 0,
                   [] { return Median(Steps().hide); }}),
    bench::AddRow({"BM_BreakFrame17Pieces", "  of which placing and showing the pieces", "report", 1, "ms", 0,
                   [] { return Median(Steps().show); }}),
    bench::AddRow({"BM_BreakFrame17Pieces", "  of which adding their bodies", "report", 1, "ms", 0,
                   [] { return Median(Steps().bodies); }}),
    bench::AddRow({"BM_BreakFrame17Pieces", "  of which the explosion forces", "report", 1, "ms", 0,
                   [] { return Median(Steps().blast); }}),
    bench::AddRow({"BM_BreakFrame17Pieces", "  of which the physics step (bodies built, broadphase, first contacts)",
                   "report", 1, "ms", 0, [] { return Median(Steps().step); }}),
};

}  // namespace
