#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/render/Ray.h"

namespace engine {
class Entity;
}

namespace engine::physics {

class Collider;

// Queries take the engine's ray (the camera makes them); its direction is normalised again here.
using Ray = ::engine::Ray;

struct RayHit {
  Collider* collider = nullptr;
  Entity* entity = nullptr;
  std::string tag;
  Vector3 point{0, 0, 0};
  Vector3 normal{0, 0, 0};
  float distance = 0;
};

}  // namespace engine::physics
