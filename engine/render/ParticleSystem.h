#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Fresh.h"
#include "engine/render/Gradient.h"
#include "engine/render/Renderer.h"

namespace engine {

// A value drawn uniformly from [min, max] for each particle; a single number is a constant.
struct FloatRange {
  float min = 0, max = 0;
  FloatRange() = default;
  FloatRange(float v) : min(v), max(v) {}  // NOLINT: a number reads as a constant range
  FloatRange(float lo, float hi) : min(lo), max(hi) {}
  bool isConstant() const { return min == max; }
  FloatRange operator*(float f) const { return FloatRange(min * f, max * f); }
  bool operator==(const FloatRange&) const = default;
};

enum class ParticleShape { Point, Sphere, Cone };
enum class SimulationSpace { Local, World };
enum class ParticleStop { StopEmitting, StopEmittingAndClear };

struct Particle {
  Vector3 position{0};  // in the system's simulation space
  Vector3 velocity{0};
  Color startColor;
  float startSize = 1;
  float lifetime = 1;
  float age = 0;
};

// A simple particle effect: particles are emitted at a rate and in bursts from a shape (a cone
// opens along the entity's +z), fly in a straight line under optional gravity and die at the
// end of their lifetime; colour over lifetime tints them. It simulates in Update on game time
// (or real time), only while its entity is active. The renderer draws the live particles as
// camera-facing quads with the ParticleRenderer on the same entity.
class ParticleSystem : public Component {
 public:
  ParticleSystem() = default;
  ParticleSystem(const ParticleSystem&) = default;

  // Main settings.
  float duration = 5.0f;
  bool loop = true;
  bool playOnAwake = true;
  FloatRange startLifetime = 5.0f;
  FloatRange startSpeed = 5.0f;
  FloatRange startSize = 1.0f;
  Color startColor = Color::White();
  float gravityModifier = 0;
  int maxParticles = 1000;
  SimulationSpace simulationSpace = SimulationSpace::Local;
  bool useUnscaledTime = false;
  float simulationSpeed = 1.0f;
  // Emission.
  struct Burst {
    float time = 0;
    int count = 1;
  };
  float rateOverTime = 10.0f;
  std::vector<Burst> bursts;
  // Shape.
  ParticleShape shape = ParticleShape::Cone;
  float shapeAngle = 25.0f;  // cone half angle at its rim, degrees
  float shapeRadius = 1.0f;
  // Colour over lifetime (multiplies the start colour).
  bool colorOverLifetimeEnabled = false;
  Gradient colorOverLifetime;
  // 0: a seed of its own, different for each system made.
  uint32_t randomSeed = 0;

  // Play, stop, pause and clear act on the particle systems of the child entities too unless
  // told otherwise. Play on a playing system changes nothing; on a paused one it resumes.
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true, ParticleStop how = ParticleStop::StopEmitting);
  void Pause(bool withChildren = true);
  void Clear(bool withChildren = true);
  // Emits particles now, playing or not (up to the maximum).
  void Emit(int count);
  // Advances by hand (seconds); Update calls this with the frame's delta.
  void Simulate(float seconds);

  bool isPlaying() const { return live_->playing; }
  bool isEmitting() const { return live_->emitting; }
  bool isPaused() const { return live_->paused; }
  bool isStopped() const { return !live_->playing && !live_->paused && live_->particles.empty(); }
  // Playing, or particles still alive.
  bool IsAlive() const { return live_->playing || !live_->particles.empty(); }
  int particleCount() const { return static_cast<int>(live_->particles.size()); }
  // Seconds into the current cycle.
  float time() const { return live_->time; }
  const std::vector<Particle>& particles() const { return live_->particles; }
  // Particles emitted since the component was made (tests and counters).
  uint64_t emittedTotal() const { return live_->emittedTotal; }

  // What the renderer draws for one particle.
  Color ColorOf(const Particle& p) const;
  Vector3 WorldPositionOf(const Particle& p) const;

  void OnEnabled() override;
  void OnDisabled() override;
  void Update() override;

 private:
  struct Live {
    std::vector<Particle> particles;
    bool playing = false, emitting = false, paused = false;
    float time = 0;
    float emitDebt = 0;
    uint64_t emittedTotal = 0;
    std::mt19937 rng;
    bool seeded = false;
  };
  template <class Fn>
  void ForEach(bool withChildren, Fn fn);
  void PlaySelf();
  void EmitOne();
  void FireBursts(float from, float to);
  float Draw(const FloatRange& r);
  float Uniform();

  Fresh<Live> live_;
};

// Draws the particles of the entity's ParticleSystem as camera-facing quads with its material.
class ParticleRenderer : public Renderer {
 public:
  ParticleRenderer() = default;
  ParticleRenderer(const ParticleRenderer&) = default;
  enum class Mode { Billboard, StretchedBillboard, HorizontalBillboard };
  Mode mode = Mode::Billboard;
  // Around the live particles; a point at the entity when there are none.
  Bounds bounds() const override;
};

}  // namespace engine
