/*
 * Forwards each static query and the gravity setting to the PhysicsWorld service of the current
 * runtime, looked up afresh on every call so that no world is held here; Install() takes its
 * runtime from the caller instead.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine::physics {

PhysicsWorld& Install(Runtime& runtime) { return runtime.Service<PhysicsWorld>(); }

std::optional<RayHit> Physics::Ray(const ::engine::physics::Ray& ray, float maxDistance, unsigned layerMask) {
  return Runtime::Get().Service<PhysicsWorld>().Ray(ray, maxDistance, layerMask);
}

std::vector<RayHit> Physics::RayAll(const ::engine::physics::Ray& ray, float maxDistance, unsigned layerMask) {
  return Runtime::Get().Service<PhysicsWorld>().RayAll(ray, maxDistance, layerMask);
}

Vector3 Physics::gravity() { return Runtime::Get().Service<PhysicsWorld>().gravity(); }

void Physics::SetGravity(const Vector3& g) { Runtime::Get().Service<PhysicsWorld>().SetGravity(g); }

}  // namespace engine::physics
