/*
 * Checks how particle systems emit, age, pause, stop and restart, and how their start values reach
 * each particle. A new system plays as soon as it is added, so tests that need exact counts stop
 * and clear it, set its fields, and only then call Play or Emit. Time moves only when the runtime
 * is stepped, at 60 frames to a game second.
 */
#include <gtest/gtest.h>

#include "engine/core/Entity.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"

using namespace engine;

namespace {

// The system returned is already playing; callers that want it idle have to stop it.
ParticleSystem* MakeSystem(const char* name = "Fx", Transform* parent = nullptr) {
  Entity* e = Entity::Create(name, parent);
  auto* ps = e->Add<ParticleSystem>();
  return ps;
}

TEST(Particles, PlayOnAwakeEmitsAtTheRateAndStopEndsEmission) {
  Runtime rt;
  ParticleSystem* ps = MakeSystem();
  ps->rateOverTime = 30;
  // Far longer than the 1.5 s the test runs, so no particle dies and the live count equals the
  // number emitted.
  ps->startLifetime = 10.0f;
  EXPECT_TRUE(ps->isPlaying());  // played when enabled
  rt.StepFrames(60);             // one second of game time
  EXPECT_NEAR(ps->particleCount(), 30, 1);
  // A plain Stop ends emission only; removing the live particles takes StopEmittingAndClear.
  ps->Stop();
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_FALSE(ps->isEmitting());
  const int alive = ps->particleCount();
  rt.StepFrames(30);
  EXPECT_EQ(ps->particleCount(), alive);  // stopped: no new ones, the old ones live on
  EXPECT_TRUE(ps->IsAlive());
  ps->Stop(true, ParticleStop::StopEmittingAndClear);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(ps->isStopped());
}

TEST(Particles, EmitAddsExactlyThatManyEvenWhenStoppedAndRespectsTheCap) {
  Runtime rt;
  ParticleSystem* ps = MakeSystem();
  ps->Stop(true, ParticleStop::StopEmittingAndClear);
  ps->maxParticles = 5;
  ps->Emit(1);
  EXPECT_EQ(ps->particleCount(), 1);
  EXPECT_FALSE(ps->isPlaying());
  // One is alive and ten are asked for, but the cap leaves room for four. The total counts
  // particles really made, so it is 5 and not 11.
  ps->Emit(10);
  EXPECT_EQ(ps->particleCount(), 5);
  EXPECT_EQ(ps->emittedTotal(), 5u);
}

TEST(Particles, ParticlesDieAtTheEndOfTheirLifetimeAndAOneShotEffectEnds) {
  Runtime rt;
  ParticleSystem* ps = MakeSystem();
  ps->Stop(true, ParticleStop::StopEmittingAndClear);
  ps->loop = false;
  ps->duration = 0.5f;
  ps->rateOverTime = 0;
  // Each burst is a time and a count. With a lifetime of 0.4 the first eight live until 0.4 s and
  // the next four from 0.25 to 0.65 s.
  ps->bursts = {{0.0f, 8}, {0.25f, 4}};
  ps->startLifetime = 0.4f;
  ps->Play();
  EXPECT_EQ(ps->particleCount(), 8);  // the burst at 0 shows at once
  rt.StepFrames(18);                  // 0.3 s
  EXPECT_EQ(ps->particleCount(), 12);
  EXPECT_EQ(ps->emittedTotal(), 12u);
  rt.StepFrames(9);  // 0.45 s: the first burst is gone
  EXPECT_EQ(ps->particleCount(), 4);
  // At 0.45 s the duration of 0.5 has not run out, so the system still counts as playing.
  EXPECT_TRUE(ps->isPlaying());
  // Now at 0.95 s, past both the duration and the last particle's end.
  rt.StepFrames(30);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_EQ(ps->emittedTotal(), 12u);
}

TEST(Particles, LoopingBurstsRepeatEachCycle) {
  Runtime rt;
  ParticleSystem* ps = MakeSystem();
  ps->Stop(true, ParticleStop::StopEmittingAndClear);
  ps->duration = 1.0f;
  ps->rateOverTime = 0;
  ps->bursts = {{0.0f, 3}};
  ps->Play();
  rt.StepSeconds(2.5);
  EXPECT_EQ(ps->emittedTotal(), 9u);  // at 0, 1 and 2 s
}

TEST(Particles, PlayOnPlayingChangesNothingAndPauseFreezes) {
  Runtime rt;
  ParticleSystem* ps = MakeSystem();
  ps->rateOverTime = 60;
  rt.StepFrames(30);
  const float t = ps->time();
  // Play on a running system must not rewind its clock; on a paused one, further down, it resumes.
  ps->Play();
  EXPECT_FLOAT_EQ(ps->time(), t);
  ps->Pause();
  const int count = ps->particleCount();
  rt.StepFrames(30);
  EXPECT_EQ(ps->particleCount(), count);
  EXPECT_TRUE(ps->isPaused());
  ps->Play();
  EXPECT_FALSE(ps->isPaused());
  rt.StepFrames(10);
  EXPECT_GT(ps->particleCount(), count);
}

TEST(Particles, PlayAndStopReachChildSystemsUnlessToldNot) {
  Runtime rt;
  ParticleSystem* root = MakeSystem("Glow");
  ParticleSystem* child = MakeSystem("Sparks", &root->transform());
  for (ParticleSystem* ps : {root, child}) {
    ps->playOnAwake = false;
    // Stopped one at a time with false, so each system is reset by its own call and not through
    // its parent.
    ps->Stop(false, ParticleStop::StopEmittingAndClear);
  }
  root->Play();
  EXPECT_TRUE(child->isPlaying());
  root->Stop();
  EXPECT_FALSE(child->isPlaying());
  // With false the call stays on the root, so the child keeps the stopped state it got from the
  // Stop above.
  root->Play(false);
  EXPECT_TRUE(root->isPlaying());
  EXPECT_FALSE(child->isPlaying());
}

TEST(Particles, HidingAndShowingRestartsAPlayOnAwakeEffect) {
  Runtime rt;
  ParticleSystem* ps = MakeSystem();
  ps->rateOverTime = 60;
  rt.StepFrames(20);
  ASSERT_GT(ps->particleCount(), 0);
  // Deactivating drops the live particles, and activating starts again from time 0 instead of
  // carrying on.
  ps->entity().SetActive(false);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
  ps->entity().SetActive(true);
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_FLOAT_EQ(ps->time(), 0);
}

TEST(Particles, SlowMotionSlowsThemUnlessTheyRunOnRealTime) {
  Runtime rt;
  ParticleSystem* slow = MakeSystem("Slow");
  ParticleSystem* real = MakeSystem("Real");
  real->useUnscaledTime = true;
  for (ParticleSystem* ps : {slow, real}) {
    ps->rateOverTime = 10;
    ps->startLifetime = 100.0f;
  }
  // Sixty frames are 1 s of real time but 0.1 s of game time, so at 10 per second one system makes
  // about 10 particles and the other at most 1.
  Time::SetTimeScale(0.1f);
  rt.StepFrames(60);
  // The scale is static state, so it is put back to 1 before the counts are checked.
  Time::SetTimeScale(1);
  EXPECT_NEAR(real->particleCount(), 10, 1);
  EXPECT_LE(slow->particleCount(), 1);
}

TEST(Particles, ColourOverLifetimeMultipliesTheStartColour) {
  Runtime rt;
  ParticleSystem* ps = MakeSystem();
  ps->Stop(true, ParticleStop::StopEmittingAndClear);
  const Color ring(1, 0.5f, 0, 1);
  // One colour key and three alpha keys: in, hold, out.
  ps->colorOverLifetimeEnabled = true;
  // Keys are a value and a time as a fraction of the lifetime: alpha rises to 1 at 0.2, then falls
  // to 0 at 1.
  ps->colorOverLifetime = Gradient({{ring, 0}}, {{0, 0}, {1, 0.2f}, {0, 1}});
  ps->startLifetime = 1.0f;
  ps->startColor = Color(1, 1, 1, 0.5f);
  ps->Emit(1);
  // A copy, so its age can be set by hand without stepping the system.
  Particle p = ps->particles()[0];
  p.age = 0.2f;
  EXPECT_EQ(ps->ColorOf(p), Color(1, 0.5f, 0, 0.5f));
  p.age = 0.6f;
  // 0.6 is halfway between the keys at 0.2 and 1, so the gradient gives 0.5, times the start alpha
  // of 0.5.
  EXPECT_NEAR(ps->ColorOf(p).a, 0.25f, 1e-5f);
  p.age = 0;
  EXPECT_FLOAT_EQ(ps->ColorOf(p).a, 0);
}

TEST(Particles, StartValuesScaleAndGravityPulls) {
  Runtime rt;
  ParticleSystem* ps = MakeSystem();
  ps->Stop(true, ParticleStop::StopEmittingAndClear);
  // Scaling acts on the whole start range; the default minimum of 1 becomes 0.009.
  ps->startSize = ps->startSize * 0.009f;
  ps->startSpeed = ps->startSpeed * 0.009f;
  EXPECT_FLOAT_EQ(ps->startSize.min, 0.009f);
  ps->shape = ParticleShape::Point;
  // No start speed and a point shape, so any movement comes from gravity alone.
  ps->startSpeed = 0.0f;
  ps->gravityModifier = 1;
  ps->simulationSpace = SimulationSpace::World;
  ps->entity().transform().SetPosition({0, 10, 0});
  ps->Emit(1);
  EXPECT_FLOAT_EQ(ps->particles()[0].startSize, 0.009f);
  rt.StepFrames(30);
  // Thirty frames are half a second. A free fall at 9.8 covers about 1.2 in that time, a little
  // more than the 1 asked for here.
  EXPECT_LT(ps->WorldPositionOf(ps->particles()[0]).y, 10 - 1.0f);
}

TEST(Particles, ClonesStartFresh) {
  Runtime rt;
  ParticleSystem* ps = MakeSystem();
  ps->startSize = 3.0f;
  rt.StepFrames(30);
  ASSERT_GT(ps->particleCount(), 0);
  // The clone takes over the settings but not the live particles, and plays on its own from the
  // start.
  ParticleSystem* copy = CloneOf(*ps);
  EXPECT_FLOAT_EQ(copy->startSize.min, 3.0f);
  EXPECT_EQ(copy->particleCount(), 0);
  EXPECT_TRUE(copy->isPlaying());
}

}  // namespace
