/*
 * Holds a body's settings and passes forces and velocities on to its Bullet body. Setters store a
 * value and mark the body dirty, and PhysicsWorld later rebuilds the Bullet body from the stored
 * values. Calls that act on the live body go through Built, which applies pending changes first,
 * and do nothing to the simulation when there is no body. Velocities live in the Bullet body while
 * it exists and in the members otherwise.
 */
#include "engine/physics/RigidBody.h"

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/State.h"

namespace engine::physics {

RigidBody::RigidBody() = default;

// Takes the live velocities through the getters, since the members may be out of date while a body
// exists. world_ and state_ stay empty, so the copy is not simulated until it is enabled.
RigidBody::RigidBody(const RigidBody& other)
    : Component(other),
      mass_(other.mass_),
      drag_(other.drag_),
      angularDrag_(other.angularDrag_),
      useGravity_(other.useGravity_),
      kinematic_(other.kinematic_),
      constraints_(other.constraints_),
      sleepThreshold_(other.sleepThreshold_),
      velocity_(other.velocity()),
      angularVelocity_(other.angularVelocity()) {}

// Unregister clears world_, so this does nothing if OnDisabled already ran.
RigidBody::~RigidBody() {
  if (world_) world_->Unregister(*this);
}

void RigidBody::OnEnabled() {
  if (!world_) Runtime::Get().Service<PhysicsWorld>().Register(*this);
}

void RigidBody::OnDisabled() {
  if (world_) world_->Unregister(*this);
}

void RigidBody::Changed() {
  if (world_) world_->BodyChanged(*this);
}

// Refresh can replace the Bullet body of any dirty RigidBody, so a btRigidBody pointer must not be
// kept across this call.
BodyState* RigidBody::Built() const {
  if (!world_) return nullptr;
  world_->Refresh();
  return state_ && state_->body ? state_.get() : nullptr;
}

void RigidBody::SetMass(float mass) {
  // Bullet treats mass 0 as immovable, so zero and negative values become 1e-7, and so does NaN,
  // which fails the comparison.
  mass_ = mass > 1e-7f ? mass : 1e-7f;
  Changed();
}
void RigidBody::SetDrag(float drag) {
  drag_ = std::max(drag, 0.0f);
  Changed();
}
void RigidBody::SetAngularDrag(float drag) {
  angularDrag_ = std::max(drag, 0.0f);
  Changed();
}
void RigidBody::SetUseGravity(bool use) {
  useGravity_ = use;
  Changed();
}
void RigidBody::SetKinematic(bool kinematic) {
  kinematic_ = kinematic;
  Changed();
}
void RigidBody::SetConstraints(unsigned constraints) {
  // Bits beyond the six axes are dropped: 65 becomes 1.
  constraints_ = constraints & kFreezeAll;
  Changed();
}
void RigidBody::SetSleepThreshold(float threshold) {
  sleepThreshold_ = std::max(threshold, 0.0f);
  Changed();
}

// Reads without a Refresh. A pending rebuild does not lose the value, because DropBody carries it
// over.
Vector3 RigidBody::velocity() const {
  if (state_ && state_->body) return Gl(state_->body->getLinearVelocity());
  return velocity_;
}
namespace {
// Frozen axes take no velocity, as they take no force.
Vector3 Unfrozen(Vector3 v, unsigned constraints, unsigned firstBit) {
  // With constraints 2 and firstBit 1, (3, 4, 5) becomes (3, 0, 5).
  for (int k = 0; k < 3; ++k)
    if (constraints & (firstBit << k)) v[k] = 0;
  return v;
}
}  // namespace

void RigidBody::SetVelocity(const Vector3& given) {
  const Vector3 v = Unfrozen(given, constraints_, kFreezePositionX);
  // Kept for when there is no body yet. If Built rebuilds an existing one, DropBody overwrites
  // this member with the old velocity, so the new value must also be set on the body below.
  velocity_ = v;
  if (BodyState* s = Built()) {
    s->body->setLinearVelocity(Bt(v));
    s->body->activate(true);
  }
}
Vector3 RigidBody::angularVelocity() const {
  if (state_ && state_->body) return Gl(state_->body->getAngularVelocity());
  return angularVelocity_;
}
void RigidBody::SetAngularVelocity(const Vector3& given) {
  const Vector3 w = Unfrozen(given, constraints_, kFreezeRotationX);
  angularVelocity_ = w;
  if (BodyState* s = Built()) {
    s->body->setAngularVelocity(Bt(w));
    s->body->activate(true);
  }
}

Vector3 RigidBody::worldCenterOfMass() const {
  if (BodyState* s = Built()) return Gl(s->body->getCenterOfMassPosition());
  return transform().position();
}

void RigidBody::AddForce(const Vector3& force, ForceMode mode) {
  BodyState* s = Built();
  if (!s || kinematic_) return;
  btRigidBody& b = *s->body;
  const btVector3 f = Bt(force);
  switch (mode) {
    case ForceMode::Force:
      b.applyCentralForce(f);
      break;
    case ForceMode::Acceleration:
      // Multiplying by mass cancels Bullet's division by it. Over a 0.02 step, 10 adds 0.1 to the
      // speed of a mass of 2 as Force, but 0.2 as Acceleration.
      b.applyCentralForce(f * mass_);
      break;
    case ForceMode::Impulse:
      b.applyCentralImpulse(f);
      break;
    case ForceMode::VelocityChange:
      // Setting a velocity directly bypasses the linear factor, so it is applied here to keep
      // frozen axes still.
      b.setLinearVelocity(b.getLinearVelocity() + f * b.getLinearFactor());
      break;
  }
  b.activate(true);
}

void RigidBody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
  BodyState* s = Built();
  if (!s || kinematic_) return;
  btRigidBody& b = *s->body;
  // Bullet wants the arm from the centre of mass, in world axes; a force off the centre also turns
  // the body.
  const btVector3 rel = Bt(position) - b.getCenterOfMassPosition();
  const btVector3 f = Bt(force);
  switch (mode) {
    case ForceMode::Force:
      b.applyForce(f, rel);
      break;
    case ForceMode::Acceleration:
      b.applyForce(f * mass_, rel);
      break;
    case ForceMode::Impulse:
      b.applyImpulse(f, rel);
      break;
    case ForceMode::VelocityChange:
      b.applyImpulse(f * mass_, rel);
      break;
  }
  b.activate(true);
}

void RigidBody::AddTorque(const Vector3& torque, ForceMode mode) {
  BodyState* s = Built();
  if (!s || kinematic_) return;
  btRigidBody& b = *s->body;
  const btVector3 t = Bt(torque);
  switch (mode) {
    case ForceMode::Force:
      b.applyTorque(t);
      break;
    case ForceMode::Impulse:
      b.applyTorqueImpulse(t);
      break;
    case ForceMode::Acceleration:
      // Changes the spin at once and ignores inertia: 10 over a 0.02 step adds 0.2 radians per
      // second.
      b.setAngularVelocity(b.getAngularVelocity() + t * b.getAngularFactor() * Time::fixedStep());
      break;
    case ForceMode::VelocityChange:
      b.setAngularVelocity(b.getAngularVelocity() + t * b.getAngularFactor());
      break;
  }
  b.activate(true);
}

void RigidBody::AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier,
                                  ForceMode mode) {
  BodyState* s = Built();
  if (!s || kinematic_) return;
  const Vector3 com = Gl(s->body->getCenterOfMassPosition());
  const float distance = glm::length(com - position);
  if (radius > 0 && distance >= radius) return;
  // With force 100, radius 10 and distance 4 the scale is 0.6 and the push 60. The upwards
  // modifier bends only the direction, not this distance.
  const float scale = radius > 0 ? 1 - distance / radius : 1;
  Vector3 dir = com - (position - Vector3(0, upwardsModifier, 0));
  const float len = glm::length(dir);
  // A centre right at the lowered point gives no direction, so the push goes straight up.
  dir = len > 1e-6f ? dir / len : Vector3(0, 1, 0);
  AddForce(dir * (force * scale), mode);
}

void RigidBody::Sleep() {
  if (BodyState* s = Built(); s && !kinematic_) {
    s->body->setLinearVelocity(btVector3(0, 0, 0));
    s->body->setAngularVelocity(btVector3(0, 0, 0));
    // Forced, because the ordinary setter leaves a body marked DISABLE_DEACTIVATION as it is.
    s->body->forceActivationState(ISLAND_SLEEPING);
  }
}

void RigidBody::WakeUp() {
  if (BodyState* s = Built()) {
    // Restores the state BuildBody would choose, which Sleep may have replaced; activate then
    // resets the idle timer.
    s->body->forceActivationState(sleepThreshold_ > 0 && !kinematic_ ? ACTIVE_TAG : DISABLE_DEACTIVATION);
    s->body->activate(true);
  }
}

bool RigidBody::IsSleeping() const {
  BodyState* s = Built();
  return s && !s->body->isActive();
}

}  // namespace engine::physics
