/*
 * Times ray casts through a field of turned boxes, a world step with falling debris, and plane
 * cuts of a sphere mesh. The ray and step benchmarks each create a Runtime and install physics
 * into it before adding entities. The cut benchmarks need no world: they share one sphere and one
 * plane, and a minimal split written out here gives the floor their rows are compared with. Setup
 * stays outside the timed loops.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "bench/PerfTable.h"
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
  // Parallel to lengths: entry i of both describes one cast, so the two must grow together.
  std::vector<Ray> rays;
  std::vector<float> lengths;
  // Equal seeds give equal fields within a build, so the nearest-hit and all-hits benchmarks, both
  // seeded with 11, cast the same rays at the same boxes.
  explicit BoxField(unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> x(-50, 50), y(-10, 10), z(-100, 100), half(0.5f, 2), angle(0, 360),
        unit(-1, 1), length(50, 100);
    for (int i = 0; i < 1000; ++i) {
      Entity* e = Entity::Create("box");
      e->transform().SetPositionAndRotation({x(rng), y(rng), z(rng)},
                                            math::FromEuler({angle(rng), angle(rng), angle(rng)}));
      // The draws are half extents and SetSize takes full edges, hence the doubling: a draw of 0.5
      // makes an edge of 1 m.
      e->Add<ColliderBox>()->SetSize(Vector3(half(rng), half(rng), half(rng)) * 2.0f);
    }
    for (int i = 0; i < 1024; ++i) {
      Vector3 d(unit(rng), unit(rng), unit(rng));
      // Normalizing a vector of near-zero length would divide by almost nothing, so such a draw is
      // replaced by the z axis.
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
    // The mask wraps the index because there are 1024 rays, a power of two: pass 1025 reuses ray
    // 1. Changing the ray count means changing the mask too.
    auto hit = Physics::Ray(field.rays[i & 1023], field.lengths[i & 1023]);
    hits += hit.has_value();
    benchmark::DoNotOptimize(hit);
    ++i;
  }
  // Here i equals the number of passes, so the counter is the share of casts that hit something.
  // It shows whether the timing is dominated by hits or misses.
  state.counters["hit rate"] = double(hits) / double(i);
}
BENCHMARK(BM_RayNearest1000Boxes)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
PERF_ROW(BM_RayNearest1000Boxes, "Nearest-hit ray of 50-100 m among 1,000 turned static boxes", "at most 4 us", 1e-3,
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
PERF_ROW(BM_RayAll1000Boxes, "All-hits ray of 50-100 m among 1,000 turned static boxes", "at most 8 us", 1e-3, "us", 8);

void BM_PhysicsStep50Debris(benchmark::State& state) {
  Runtime rt;
  PhysicsWorld& world = Install(rt);
  Entity* floor = Entity::Create("floor");
  // A box 1 m thick centred at -0.5 has its top face at y = 0, and its 60 m sides reach well past
  // the debris spread of 6 m either way.
  floor->transform().SetPosition({0, -0.5f, 0});
  floor->Add<ColliderBox>()->SetSize({60, 1, 60});
  // Debris: convex pieces of a cut sphere, kept awake, dropped in a loose heap.
  const mesh::Hull sphere(mesh::MakeUvSphere(0.5f, 11, 25));
  std::vector<mesh::Hull> pieces;
  // Two cuts, the second applied to both halves of the first, leave four convex pieces; the 50
  // bodies take them in turn.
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
    // Five start heights, from 0.5 to 0.5 + 4 * 0.6 = 2.9 m, so that fewer pieces begin inside one
    // another.
    e->transform().SetPosition({spread(rng), 0.5f + float(i % 5) * 0.6f, spread(rng)});
    auto* mc = e->Add<ColliderMesh>();
    mc->SetConvex(true);
    const mesh::MeshData& m = pieces[size_t(i) % pieces.size()].mesh();
    mc->SetMesh(m.vertices, m.triangles);
    auto* body = e->Add<RigidBody>();
    // A zero threshold keeps resting bodies simulated. If they fell asleep, the step would get
    // cheaper as the run went on and the row would no longer describe awake debris.
    body->SetSleepThreshold(0);
    body->SetAngularDrag(2.5f);
  }
  // These untimed steps let the pieces drop and meet the floor first, so the timed steps include
  // contact work and not just free fall.
  for (int i = 0; i < 100; ++i) world.Step(Time::kFixedStep);
  for (auto _ : state) world.Step(Time::kFixedStep);
}
BENCHMARK(BM_PhysicsStep50Debris)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
PERF_ROW(BM_PhysicsStep50Debris, "Physics step with 50 awake debris pieces on a floor", "at most 0.5 ms", 1e-6, "ms",
         0.5);

// Built on the first call and kept for the life of the program, so the returned reference stays
// valid and the cut benchmarks work on identical data.
const mesh::MeshData& CutSphere() {
  static const mesh::MeshData sphere = mesh::MakeUvSphere(1, 11, 25);
  return sphere;
}
const Vector3 kCutPoint{0.05f, 0.02f, 0};
// Not of unit length (about 0.94); the floor benchmark normalizes it before measuring distances.
const Vector3 kCutNormal{0.6f, 0.7f, 0.2f};

void BM_Cut500Triangles(benchmark::State& state) {
  const mesh::Hull sphere(CutSphere());
  for (auto _ : state) {
    auto halves = sphere.Split(kCutPoint, kCutNormal);
    benchmark::DoNotOptimize(halves);
  }
}
BENCHMARK(BM_Cut500Triangles)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

// Same hull and plane as the capped cut, so the difference between the two times is the cost of
// filling the caps.
void BM_Cut500TrianglesOpen(benchmark::State& state) {
  const mesh::Hull sphere(CutSphere());
  for (auto _ : state) {
    auto halves = sphere.Split(kCutPoint, kCutNormal, false);
    benchmark::DoNotOptimize(halves);
  }
}
BENCHMARK(BM_Cut500TrianglesOpen)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

// The floor of a cut: every vertex's side, then each triangle copied whole to its side or split
// at the two cut edges into one triangle and a quad (vertices with normal, uv and colour
// interpolated), written unwelded into two fresh meshes; no caps.
struct Corner {
  Vector3 p, n;
  Vector2 uv;
  Color c;
};
// Each index is read from the vertex count just before its vertex is appended, so a mesh holding 3
// vertices gains indices 3, 4 and 5. The index, position, normal, uv and colour lists must all
// grow together here.
void Emit(mesh::MeshData& m, const Corner& a, const Corner& b, const Corner& c) {
  for (const Corner* v : {&a, &b, &c}) {
    m.triangles.push_back(static_cast<uint32_t>(m.vertices.size()));
    m.vertices.push_back(v->p);
    m.normals.push_back(v->n);
    m.uvs.push_back(v->uv);
    m.colors.push_back(v->c);
  }
}
void BM_CutOpenSplitFloor(benchmark::State& state) {
  const mesh::MeshData& m = CutSphere();
  const Vector3 n = glm::normalize(kCutNormal);
  std::vector<float> d(m.vertices.size());
  for (auto _ : state) {
    mesh::MeshData halves[2];
    for (mesh::MeshData& h : halves) {
      h.vertices.reserve(m.vertices.size() * 2);
      h.normals.reserve(m.vertices.size() * 2);
      h.uvs.reserve(m.vertices.size() * 2);
      h.colors.reserve(m.vertices.size() * 2);
      h.triangles.reserve(m.triangles.size() * 2);
    }
    // Signed distance from the plane, positive above it. The tests below use > 0, so a vertex
    // exactly on the plane counts as below.
    for (size_t i = 0; i < d.size(); ++i) d[i] = glm::dot(m.vertices[i] - kCutPoint, n);
    auto corner = [&](uint32_t i) { return Corner{m.vertices[i], m.normals[i], m.uvs[i], m.colors[i]}; };
    for (size_t t = 0; t < m.triangles.size(); t += 3) {
      uint32_t v[3] = {m.triangles[t], m.triangles[t + 1], m.triangles[t + 2]};
      // A count of 0 or 3 means the plane does not separate the corners. halves[0] collects what
      // lies above and halves[1] what lies below.
      const int above = (d[v[0]] > 0) + (d[v[1]] > 0) + (d[v[2]] > 0);
      if (above == 0 || above == 3) {
        Emit(halves[above == 3 ? 0 : 1], corner(v[0]), corner(v[1]), corner(v[2]));
        continue;
      }
      // Turn the triangle so v[0] is the corner alone on its side.
      const bool lone = above == 1;
      while ((d[v[0]] > 0) != lone) std::rotate(v, v + 1, v + 3);
      // The ends lie on opposite sides, one distance above zero and the other not, so the divisor
      // is never zero and f stays within 0 to 1. Distances 0.3 and -0.1 give f = 0.3 / 0.4 = 0.75,
      // three quarters of the way from a to b.
      auto cut = [&](uint32_t a, uint32_t b) {
        const float f = d[a] / (d[a] - d[b]);
        return Corner{glm::mix(m.vertices[a], m.vertices[b], f),
                      glm::normalize(glm::mix(m.normals[a], m.normals[b], f)), glm::mix(m.uvs[a], m.uvs[b], f),
                      Color::Lerp(m.colors[a], m.colors[b], f)};
      };
      // With the lone corner in v[0], both crossed edges start there. The rotation kept the cyclic
      // order, so the triangles emitted below keep the source winding.
      const Corner c01 = cut(v[0], v[1]), c02 = cut(v[0], v[2]);
      mesh::MeshData& alone = halves[lone ? 0 : 1];
      mesh::MeshData& pair = halves[lone ? 1 : 0];
      Emit(alone, corner(v[0]), c01, c02);
      Emit(pair, c01, corner(v[1]), corner(v[2]));
      // Second half of the quad c01, v[1], v[2], c02, divided along the diagonal from c01 to v[2].
      Emit(pair, c01, corner(v[2]), c02);
    }
    benchmark::DoNotOptimize(halves);
  }
}
BENCHMARK(BM_CutOpenSplitFloor)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

PERF_ROW(BM_Cut500TrianglesOpen, "Cut of a 500-triangle mesh by one plane, left open (no caps)", "report", 1e-6, "ms",
         0);
// AddFloor attaches to the last row already added for the benchmark, so this has to stay below its
// PERF_ROW; statics in one source file are initialized from top to bottom.
PERF_FLOOR(BM_Cut500TrianglesOpen, BM_CutOpenSplitFloor,
           "an open split: sides, triangles copied or split, unwelded, no caps", 5);
PERF_ROW(BM_Cut500Triangles, "Cut of a 500-triangle mesh by one plane, caps filled", "at most 0.5 ms", 1e-6, "ms", 0.5);
PERF_FLOOR(BM_Cut500Triangles, BM_CutOpenSplitFloor, "the same open split (the caps are the difference)", 0);

}  // namespace
