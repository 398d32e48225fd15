#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Ray.h"

namespace engine::physics {

class Collider;
class RigidBody;
struct WorldState;

// The runtime's simulation (a runtime service, see Install): a Bullet world stepped once per
// fixed step with one substep of the fixed step, and a separate broadphase of every collider
// used only by ray queries, decided by our own exact ray tests.
class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  Vector3 gravity() const { return gravity_; }
  void SetGravity(const Vector3& g);

  std::optional<RayHit> Ray(const physics::Ray& ray, float maxDistance, unsigned layerMask);
  std::vector<RayHit> RayAll(const physics::Ray& ray, float maxDistance, unsigned layerMask);

  // One simulation step of `dt` seconds (the runtime calls it each fixed step).
  void Step(float dt);
  uint64_t stepCount() const { return steps_; }
  size_t colliderCount() const { return colliders_.size(); }

  // Used by colliders and bodies.
  void Register(Collider& c);
  void Unregister(Collider& c);
  void ShapeChanged(Collider& c);
  void Register(RigidBody& b);
  void Unregister(RigidBody& b);
  void BodyChanged(RigidBody& b);
  // Applies pending structural changes and transform moves to the simulation.
  void Refresh();
  // Brings every collider's ray geometry up to date with its transform.
  void SyncRays();
  Aabb BoundsOf(Collider& c);

 private:
  struct Event {
    int kind;  // 0 trigger enter, 1 trigger exit, 2 collision enter, 3 collision exit
    Collider* a;
    Collider* b;
  };
  void UpdateRayGeometry(Collider& c);
  void BuildStatic(Collider& c);
  void DropStatic(Collider& c);
  void BuildBody(RigidBody& b);
  void DropBody(RigidBody& b);
  // Lists a collider whose owner or static object the next Refresh must look at again.
  void MarkPending(Collider& c);
  void SyncToSimulation();
  void WriteBack();
  void CollectContacts();
  void Deliver(const std::vector<Event>& events);
  std::vector<RayHit> Cast(const physics::Ray& ray, float maxDistance, unsigned layerMask, bool all);
  bool TestCollider(Collider& c, const glm::dvec3& o, const glm::dvec3& d, double tMax, double& t, glm::dvec3& n);

  std::unique_ptr<WorldState> w_;
  std::vector<Collider*> colliders_;
  std::vector<RigidBody*> bodies_;
  std::vector<Collider*> pending_;
  std::set<std::pair<Collider*, Collider*>> touching_;
  Vector3 gravity_{0, -9.81f, 0};
  bool dirty_ = true;
  bool raysDirty_ = true;
  uint64_t syncedChange_ = 0;
  uint64_t steps_ = 0;
  int systemId_ = 0;
  bool delivering_ = false;
};

}  // namespace engine::physics
