/*
 * Normalises the direction; a zero-length one becomes +z, which avoids dividing by zero.
 */
#include "engine/render/Ray.h"

#include <glm/geometric.hpp>

namespace engine {

Ray::Ray(const Vector3& o, const Vector3& d) : origin(o) {
  const float len = glm::length(d);
  direction = len > 0 ? d / len : Vector3(0, 0, 1);
}

}  // namespace engine
