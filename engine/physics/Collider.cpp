/*
 * Passes a collider's changes and queries on to the physics world it is registered with. While
 * world_ is null, changes stay in the fields, bounds are zero and there is no attached body.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/State.h"

namespace engine::physics {

Collider::Collider() = default;

// world_ and state_ are left null, so a copy starts unregistered and joins a world through its own
// OnEnabled.
Collider::Collider(const Collider& other) : Component(other), isTrigger_(other.isTrigger_), center_(other.center_) {}

Collider::~Collider() {
  if (world_) world_->Unregister(*this);
}

void Collider::SetTrigger(bool trigger) {
  isTrigger_ = trigger;
  ShapeChanged();
}

void Collider::SetCenter(const Vector3& center) {
  center_ = center;
  ShapeChanged();
}

void Collider::ShapeChanged() {
  if (world_) world_->ShapeChanged(*this);
}

Aabb Collider::bounds() const { return world_ ? world_->BoundsOf(const_cast<Collider&>(*this)) : Aabb{}; }

RigidBody* Collider::attachedBody() const {
  if (!world_) return nullptr;
  world_->Refresh();
  return state_ ? state_->owner : nullptr;
}

void Collider::OnEnabled() {
  // The check keeps a collider that already has a world from registering again.
  if (!world_) Runtime::Get().Service<PhysicsWorld>().Register(*this);
}

void Collider::OnDisabled() {
  if (world_) world_->Unregister(*this);
}

}  // namespace engine::physics
