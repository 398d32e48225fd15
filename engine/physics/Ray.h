#pragma once

#include <string>

#include "engine/core/Math.h"

namespace engine {
class Entity;
}

namespace engine::physics {

class Collider;

// A half line; `direction` is normalised by the queries.
struct Ray {
  Vector3 origin{0, 0, 0};
  Vector3 direction{0, 0, 1};
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct RayHit {
  Collider* collider = nullptr;
  Entity* entity = nullptr;
  std::string tag;
  Vector3 point{0, 0, 0};
  Vector3 normal{0, 0, 0};
  float distance = 0;
};

}  // namespace engine::physics
