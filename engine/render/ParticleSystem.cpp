/*
 * Runs a particle effect on the CPU. Update scales the frame's time and passes it to Simulate,
 * which ages and moves the particles, removes the dead ones and then emits new ones by rate and by
 * bursts, all through EmitOne. Running state sits in live_, apart from the settings. Positions are
 * kept in the space that simulationSpace names, so readers go through WorldPositionOf.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {
// Moves on for each system seeded without a randomSeed, so that they do not all draw the same
// numbers.
uint32_t g_nextSeed = 0x9E3779B9u;
constexpr float kGravity = 9.81f;
}  // namespace

template <class Fn>
void ParticleSystem::ForEach(bool withChildren, Fn fn) {
  if (!withChildren) {
    fn(*this);
    return;
  }
  for (ParticleSystem* ps : entity().GetAllInChildren<ParticleSystem>(true)) fn(*ps);
}

void ParticleSystem::Play(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& ps) { ps.PlaySelf(); });
}

void ParticleSystem::PlaySelf() {
  Live& l = live_.value;
  // A paused effect goes on where it was, without a new start or its opening bursts.
  if (l.paused) {
    l.paused = false;
    return;
  }
  if (l.playing) return;
  l.playing = true;
  l.emitting = true;
  l.time = 0;
  l.emitDebt = 0;
  // Bursts at the very start fire at once, so a burst effect shows in its first frame.
  FireBursts(-1.0f, 0.0f);
}

void ParticleSystem::Stop(bool withChildren, ParticleStop how) {
  ForEach(withChildren, [how](ParticleSystem& ps) {
    ps.live_->playing = false;
    ps.live_->emitting = false;
    ps.live_->paused = false;
    ps.live_->time = 0;
    // Without the clear, living particles stay, and Simulate moves them until they die.
    if (how == ParticleStop::StopEmittingAndClear) ps.live_->particles.clear();
  });
}

void ParticleSystem::Pause(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& ps) {
    // Only a playing effect can be paused; otherwise the next Play would merely lift the pause and
    // start nothing.
    if (ps.live_->playing) ps.live_->paused = true;
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& ps) { ps.live_->particles.clear(); });
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) EmitOne();
}

float ParticleSystem::Uniform() {
  Live& l = live_.value;
  if (!l.seeded) {
    // Seeded at the first draw, so randomSeed must be set before it to have an effect.
    l.rng.seed(randomSeed != 0 ? randomSeed : (g_nextSeed += 0x6D2B79F5u));
    l.seeded = true;
  }
  return std::uniform_real_distribution<float>(0.0f, 1.0f)(l.rng);
}

// A constant range draws no random number, so making a range constant shifts the draws that
// follow.
float ParticleSystem::Draw(const FloatRange& r) { return r.isConstant() ? r.min : r.min + (r.max - r.min) * Uniform(); }

void ParticleSystem::EmitOne() {
  Live& l = live_.value;
  // Particles over the limit are dropped, not kept for later.
  if (static_cast<int>(l.particles.size()) >= maxParticles) return;
  Vector3 pos(0), dir(0, 0, 1);
  switch (shape) {
    case ParticleShape::Point: {
      // An even z and an even angle spread directions evenly over the sphere, without crowding at
      // the poles.
      const float z = Uniform() * 2 - 1, a = Uniform() * 2 * math::kPi, s = std::sqrt(1 - z * z);
      dir = Vector3(s * std::cos(a), s * std::sin(a), z);
      break;
    }
    case ParticleShape::Sphere: {
      const float z = Uniform() * 2 - 1, a = Uniform() * 2 * math::kPi, s = std::sqrt(1 - z * z);
      dir = Vector3(s * std::cos(a), s * std::sin(a), z);
      // The cube root fills the volume evenly: a draw of 0.125 gives half the radius, which
      // encloses an eighth of the volume.
      pos = dir * (shapeRadius * std::cbrt(Uniform()));
      break;
    }
    case ParticleShape::Cone: {
      // The square root spreads points evenly over the disc: a draw of 0.25 gives r = 0.5.
      const float a = Uniform() * 2 * math::kPi, r = std::sqrt(Uniform());
      pos = Vector3(std::cos(a), std::sin(a), 0) * (r * shapeRadius);
      // The tilt grows from the centre to the rim: with a shapeAngle of 30, r = 0.5 leans 15
      // degrees.
      const float tilt = shapeAngle * math::kDeg2Rad * r;
      dir = Vector3(std::cos(a) * std::sin(tilt), std::sin(a) * std::sin(tilt), std::cos(tilt));
      break;
    }
  }
  Particle p;
  p.velocity = dir * Draw(startSpeed);
  p.position = pos;
  // In world space the transform is applied once, at birth, so the particle does not follow the
  // entity afterwards.
  if (simulationSpace == SimulationSpace::World) {
    p.position = transform().TransformPoint(pos);
    p.velocity = transform().TransformDirection(p.velocity);
  }
  p.startColor = startColor;
  p.startSize = Draw(startSize);
  // Keeps the lifetime above zero, as ColorOf divides by it.
  p.lifetime = std::max(1e-4f, Draw(startLifetime));
  l.particles.push_back(p);
  ++l.emittedTotal;
}

void ParticleSystem::FireBursts(float from, float to) {
  // Open at the start and closed at the end, so steps 0 to 0.5 and 0.5 to 1 fire a burst at 0.5
  // once. Starting from -1 lets in a burst at 0.
  for (const Burst& b : bursts)
    if (b.time > from && b.time <= to) Emit(b.count);
}

void ParticleSystem::Simulate(float dt) {
  Live& l = live_.value;
  if (l.paused || dt <= 0) return;
  const Vector3 gravity(0, -kGravity * gravityModifier, 0);
  for (Particle& p : l.particles) {
    p.age += dt;
    // Gravity pulls along -y of the simulation space, so in local space it turns with the entity.
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
  }
  // Done before emitting, so the dead make room under maxParticles.
  std::erase_if(l.particles, [](const Particle& p) { return p.age >= p.lifetime; });

  if (l.emitting) {
    float remaining = dt;
    while (remaining > 0 && l.emitting) {
      // Cut at the end of the cycle: with duration 1, time 0.9 and 0.3 to go, it steps 0.1, wraps,
      // then steps 0.2.
      const float step = std::min(remaining, std::max(0.0f, duration - l.time));
      const float before = l.time;
      l.time += step;
      remaining -= step;
      // The fraction carries over, so slow rates still emit: a rate of 10 over 0.25 owes 2.5,
      // emits 2 and keeps 0.5.
      l.emitDebt += rateOverTime * step;
      const int whole = static_cast<int>(l.emitDebt);
      l.emitDebt -= static_cast<float>(whole);
      Emit(whole);
      FireBursts(before, l.time);
      if (l.time >= duration) {
        if (loop && duration > 0) {
          l.time = 0;
          FireBursts(-1.0f, 0.0f);
        } else {
          l.emitting = false;
        }
      }
      if (step <= 0 && !(loop && duration > 0)) break;
    }
  }
  // The effect counts as playing until its last particle has died.
  if (!l.emitting && l.playing && l.particles.empty()) l.playing = false;
}

void ParticleSystem::Update() { Simulate((useUnscaledTime ? Time::unscaledDelta() : Time::delta()) * simulationSpeed); }

void ParticleSystem::OnEnabled() {
  if (!playOnAwake) return;
  live_->particles.clear();
  // Reset first, as PlaySelf would return early for an effect still playing or paused.
  live_->playing = false;
  live_->paused = false;
  PlaySelf();
}

void ParticleSystem::OnDisabled() {
  // A hidden effect is gone; showing it again starts it afresh.
  live_->particles.clear();
  live_->playing = false;
  live_->emitting = false;
  live_->paused = false;
  live_->time = 0;
}

Color ParticleSystem::ColorOf(const Particle& p) const {
  Color c = p.startColor;
  if (colorOverLifetimeEnabled) {
    // Read at the share of life gone: age 1 of a lifetime of 4 gives 0.25.
    const Color g = colorOverLifetime.Evaluate(p.lifetime > 0 ? p.age / p.lifetime : 1.0f);
    c = Color(c.r * g.r, c.g * g.g, c.b * g.b, c.a * g.a);
  }
  return c;
}

Vector3 ParticleSystem::WorldPositionOf(const Particle& p) const {
  return simulationSpace == SimulationSpace::World ? p.position : transform().TransformPoint(p.position);
}

Bounds ParticleRenderer::bounds() const {
  const ParticleSystem* ps = entity().Get<ParticleSystem>();
  if (!ps || ps->particles().empty()) return Renderer::bounds();
  // Starts at a particle, so the box does not take in the origin; each particle then widens it by
  // half its start size.
  Bounds b(ps->WorldPositionOf(ps->particles()[0]), Vector3(0));
  for (const Particle& p : ps->particles()) {
    const Vector3 c = ps->WorldPositionOf(p);
    const Vector3 half(p.startSize * 0.5f);
    b.Encapsulate(c - half);
    b.Encapsulate(c + half);
  }
  return b;
}

}  // namespace engine
