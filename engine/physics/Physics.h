#pragma once

#include <limits>
#include <optional>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/physics/Ray.h"

namespace engine {
class Runtime;
}

namespace engine::physics {

class PhysicsWorld;

// Makes the runtime's physics world (it is also made on first use) and returns it.
PhysicsWorld& Install(Runtime& runtime);

// Queries against the current runtime's physics world. Colliders are synchronised with their
// transforms first, so a query sees entities where they are drawn. Trigger colliders are hit;
// the "Ignore Raycast" layer never is. A ray that starts inside a solid shape does not hit it.
class Physics {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // The nearest hit within `maxDistance`, on a collider whose layer is in `layerMask`.
  static std::optional<RayHit> Ray(const ::engine::physics::Ray& ray, float maxDistance = kInfinity,
                                   unsigned layerMask = Layers::kAllLayers);
  // One hit per collider (its nearest), sorted by distance.
  static std::vector<RayHit> RayAll(const ::engine::physics::Ray& ray, float maxDistance = kInfinity,
                                    unsigned layerMask = Layers::kAllLayers);

  static Vector3 gravity();
  static void SetGravity(const Vector3& g);
};

}  // namespace engine::physics
