/*
 * Converts boxes to corner form to grow or test them, and back to centre and half sizes to store
 * them.
 */
#include "engine/render/Bounds.h"

#include <glm/common.hpp>

namespace engine {

Bounds Bounds::FromMinMax(const Vector3& lo, const Vector3& hi) {
  Bounds b;
  b.center = (lo + hi) * 0.5f;
  b.extents = (hi - lo) * 0.5f;
  return b;
}

// A default box is the point at the origin, so growing one keeps the origin inside.
void Bounds::Encapsulate(const Vector3& point) { *this = FromMinMax(glm::min(min(), point), glm::max(max(), point)); }

void Bounds::Encapsulate(const Bounds& other) {
  *this = FromMinMax(glm::min(min(), other.min()), glm::max(max(), other.max()));
}

// Points exactly on a face count as inside.
bool Bounds::Contains(const Vector3& p) const {
  const Vector3 lo = min(), hi = max();
  return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
}

// Turning half sizes (1, 1, 1) by 45 degrees about z gives about (1.41, 1.41, 1).
Bounds Bounds::Transformed(const Matrix4& m) const {
  const Vector3 c = Vector3(m * Vector4(center, 1.0f));
  // Each world half size is the sum of the absolute matrix entries times the local half sizes.
  Vector3 e(0);
  for (int axis = 0; axis < 3; ++axis) {
    const Vector3 column = Vector3(m[axis]);
    e += glm::abs(column) * extents[axis];
  }
  Bounds b;
  b.center = c;
  b.extents = e;
  return b;
}

}  // namespace engine
