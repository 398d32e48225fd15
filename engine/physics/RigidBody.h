#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::physics {

class PhysicsWorld;
struct BodyState;

// How a force is applied: over the next step scaled by mass (Force) or not (Acceleration), or at
// once as a momentum change scaled by mass (Impulse) or not (VelocityChange).
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Axes a body may not move along or turn about (world axes), as bits.
enum Constraints : unsigned {
  kFreezeNone = 0,
  kFreezePositionX = 1,
  kFreezePositionY = 2,
  kFreezePositionZ = 4,
  kFreezeRotationX = 8,
  kFreezeRotationY = 16,
  kFreezeRotationZ = 32,
  kFreezePosition = 7,
  kFreezeRotation = 56,
  kFreezeAll = 63,
};

// Makes its entity a simulated body made of the (non-trigger) colliders on the same entity.
// Its pose is written back to the transform after every physics step; moving the transform by
// code teleports it. A kinematic body follows its transform and pushes others.
class RigidBody : public Component {
 public:
  RigidBody();
  RigidBody(const RigidBody& other);
  ~RigidBody() override;

  float mass() const { return mass_; }
  void SetMass(float mass);
  // Linear and angular drag: per second, velocity shrinks by 1 / (1 + drag * step) each step.
  float drag() const { return drag_; }
  void SetDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool use);
  bool isKinematic() const { return kinematic_; }
  void SetKinematic(bool kinematic);
  unsigned constraints() const { return constraints_; }
  void SetConstraints(unsigned constraints);
  // Below this kinetic energy per unit mass (J/kg) a body may fall asleep; 0 keeps it awake.
  float sleepThreshold() const { return sleepThreshold_; }
  void SetSleepThreshold(float threshold);

  Vector3 velocity() const;
  // Frozen axes (the constraints) keep a velocity of 0 along them, as forces leave them alone.
  void SetVelocity(const Vector3& v);
  // Radians per second, world axes; frozen rotation axes keep 0.
  Vector3 angularVelocity() const;
  void SetAngularVelocity(const Vector3& w);
  Vector3 worldCenterOfMass() const;

  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  // A push along the line from `position` lowered by `upwardsModifier` to the body's centre of
  // mass, of `force` at the centre falling linearly to none at `radius` (from `position`).
  // A radius of 0 reaches everywhere at full force.
  void AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier = 0,
                         ForceMode mode = ForceMode::Force);

  void Sleep();
  void WakeUp();
  bool IsSleeping() const;

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  friend class PhysicsWorld;
  void Changed();
  BodyState* Built() const;

  float mass_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool kinematic_ = false;
  unsigned constraints_ = kFreezeNone;
  float sleepThreshold_ = 0.005f;
  Vector3 velocity_{0, 0, 0};
  Vector3 angularVelocity_{0, 0, 0};
  PhysicsWorld* world_ = nullptr;
  std::unique_ptr<BodyState> state_;
};

}  // namespace engine::physics
