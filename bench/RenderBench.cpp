/*
 * Times the frame cost of animators and particle systems, the building of a sphere mesh and a
 * camera projection round trip. The benchmarks that need a scene make their own runtime and
 * entities before the timed loop, so setup is not measured. Each table row scales the time of one
 * iteration down to its own unit, and the constants that size the animator and particle scenes
 * appear in those scales too, so they must change together.
 */
#include <memory>

#include <benchmark/benchmark.h>

#include "bench/PerfTable.h"
#include "engine/core/Entity.h"
#include "engine/core/Runtime.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"

namespace {

// A gun-like controller: idle, a fire trigger, a run bool, a clip that moves a child.
std::shared_ptr<engine::AnimatorController> GunController() {
  auto clip = std::make_shared<engine::AnimationClip>("Recoil", 0.3f);
  clip->AddCurve("Model", engine::ClipProperty::PositionZ, {{0, 0}, {0.1f, -0.05f}, {0.3f, 0}});
  auto c = std::make_shared<engine::AnimatorController>("Gun");
  c->AddParameter("Fire", engine::ParameterType::Trigger);
  c->AddParameter("Run", engine::ParameterType::Bool);
  c->AddState("Idle", 1.0f).loop = true;
  c->AddState("Fire").clip = clip;
  c->AddState("Run", 0.5f).loop = true;
  c->AddTransition("Idle", "Fire").If("Fire");
  c->AddTransition("Fire", "Idle").ExitTime(1.0f);
  c->AddTransition("Idle", "Run").If("Run");
  c->AddTransition("Run", "Idle").IfNot("Run");
  return c;
}

constexpr int kAnimators = 500;

void BM_AnimatorFrame(benchmark::State& state) {
  engine::Runtime rt;
  auto controller = GunController();
  std::vector<engine::Animator*> animators;
  for (int i = 0; i < kAnimators; ++i) {
    engine::Entity* e = engine::Entity::Create("Gun");
    // The child carries the name the clip's curve is given, so the two must stay the same.
    engine::Entity::Create("Model", &e->transform());
    auto* a = e->Add<engine::Animator>();
    a->SetController(controller);
    animators.push_back(a);
  }
  // One untimed step, so work done only on the first frame stays out of the measurement.
  rt.Step(1 / 60.0f);
  int frame = 0;
  // The start index moves with the frame, so 50 of the 500 guns are triggered per frame. A given
  // gun is triggered again ten frames later, 1/6 s of game time, which is shorter than its 0.3 s
  // clip.
  for (auto _ : state) {
    // Every tenth gun fires each frame, so clips pose and transitions fire.
    for (int i = frame % 10; i < kAnimators; i += 10) animators[static_cast<size_t>(i)]->SetTrigger("Fire");
    rt.Step(1 / 60.0f);
    ++frame;
  }
  state.SetItemsProcessed(state.iterations() * kAnimators);
}
BENCHMARK(BM_AnimatorFrame)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
// Dividing by 500 and then 1000 turns nanoseconds per frame into microseconds per animator: a
// frame of 1,000,000 ns gives 2, exactly the limit.
PERF_ROW(BM_AnimatorFrame, "Animator frame, 500 gun animators (triggers, transitions, clip posing)",
         "at most 2 us per animator", 1.0 / kAnimators / 1000.0, "us per animator", 2);

constexpr int kSystems = 20;

void BM_ParticleFrame(benchmark::State& state) {
  engine::Runtime rt;
  std::vector<engine::ParticleSystem*> systems;
  for (int i = 0; i < kSystems; ++i) {
    auto* ps = engine::Entity::Create("Fx")->Add<engine::ParticleSystem>();
    // Rate times lifetime sets the live count: 200 per second for 1 s is about 200.
    ps->rateOverTime = 200;
    ps->startLifetime = 1.0f;
    ps->gravityModifier = 1;
    ps->colorOverLifetimeEnabled = true;
    ps->colorOverLifetime = engine::Gradient({{engine::Color::White(), 0}}, {{0, 0}, {1, 0.2f}, {0, 1}});
    systems.push_back(ps);
  }
  rt.StepSeconds(1.5);  // steady state: about 200 live particles each
  size_t live = 0;
  for (auto _ : state) {
    rt.Step(1 / 60.0f);
    // Reset each frame, so after the loop it holds the last frame's count and not a running sum.
    live = 0;
    for (auto* ps : systems) live += static_cast<size_t>(ps->particleCount());
  }
  state.counters["particles"] = static_cast<double>(live);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(live));
}
BENCHMARK(BM_ParticleFrame)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
// The scale divides by the nominal 4,000 particles, not the counted ones: a 200,000 ns frame gives
// 50.
PERF_ROW(BM_ParticleFrame, "Particle frame, 20 systems of about 200 live particles", "at most 50 ns per particle",
         1.0 / (kSystems * 200), "ns per particle", 50);

void BM_DenseSphere(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(engine::Primitives::Sphere(3));
}
BENCHMARK(BM_DenseSphere)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
PERF_ROW(BM_DenseSphere, "Build a level-3 sphere (1,225 vertices) for a cuttable target", "at most 1 ms", 1.0 / 1000,
         "us", 1000);

void BM_ScreenRayRoundTrip(benchmark::State& state) {
  engine::Runtime rt;
  engine::Entity* e = engine::Entity::Create("Camera");
  e->transform().SetPosition({0, 3, -10});
  e->transform().SetEulerAngles({15, 0, 0});
  auto* cam = e->Add<engine::Camera>();
  float x = 0;
  for (auto _ : state) {
    const engine::Ray r = cam->ScreenPointToRay({x, 960});
    benchmark::DoNotOptimize(cam->WorldToScreenPoint(r.GetPoint(10)));
    // Sweeps x from 0 to 1081 and back to 0 at a fixed height, so the input changes between
    // iterations.
    x = x > 1080 ? 0 : x + 1;
  }
}
BENCHMARK(BM_ScreenRayRoundTrip)->Repetitions(5)->ReportAggregatesOnly(true);
PERF_ROW(BM_ScreenRayRoundTrip, "Camera screen-point ray and world-to-screen, one each", "at most 1 us", 1.0, "ns",
         1000);

}  // namespace
