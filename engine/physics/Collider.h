#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::physics {

class PhysicsWorld;
class RigidBody;
struct ColliderState;

enum class ColliderKind { Box, Sphere, Capsule, ConvexMesh, TriangleMesh };

// An axis-aligned box in world space.
struct Aabb {
  Vector3 min{0, 0, 0};
  Vector3 max{0, 0, 0};
  Vector3 center() const { return (min + max) * 0.5f; }
  Vector3 size() const { return max - min; }
  Vector3 extents() const { return (max - min) * 0.5f; }
};

// A shape on an entity, placed and scaled by its transform. While it is enabled and its entity
// is active it is hit by rays and takes part in the simulation: as a fixed obstacle, as part of
// the rigid body on its entity, or (as a trigger) as a zone that reports what enters and leaves.
class Collider : public Component {
 public:
  ~Collider() override;

  bool isTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger);
  // Offset of the shape in the entity's local space (box, sphere, capsule).
  const Vector3& center() const { return center_; }
  void SetCenter(const Vector3& center);

  virtual ColliderKind kind() const = 0;
  // The world box around the shape as placed now; empty (zero) while not in a world.
  Aabb bounds() const;
  // The rigid body this collider is part of, or null.
  RigidBody* attachedBody() const;

  void OnEnabled() override;
  void OnDisabled() override;

 protected:
  Collider();
  Collider(const Collider& other);
  // Subclasses call this when a shape parameter changes.
  void ShapeChanged();

 private:
  friend class PhysicsWorld;
  bool isTrigger_ = false;
  Vector3 center_{0, 0, 0};
  PhysicsWorld* world_ = nullptr;
  std::unique_ptr<ColliderState> state_;
};

}  // namespace engine::physics
