#pragma once

#include "engine/core/Math.h"

namespace engine::mesh {

// Chooses the texture coordinate of a cap vertex (a vertex on a cut face), given its position
// and the cap's outward normal in the mesh's local space.
class UvMapper {
 public:
  virtual ~UvMapper() = default;
  virtual Vector2 Map(const Vector3& point, const Vector3& normal) const = 0;
};

// Chooses the colour of a cap vertex.
class ColorMapper {
 public:
  virtual ~ColorMapper() = default;
  virtual Color Map(const Vector3& point, const Vector3& normal) const = 0;
};

}  // namespace engine::mesh
