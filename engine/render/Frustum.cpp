#include "engine/render/Frustum.h"

#include <glm/geometric.hpp>

namespace engine {

Frustum Frustum::FromViewProjection(const Matrix4& m) {
  // Rows of the matrix: a clip point is inside where -w <= x, y, z <= w.
  const Vector4 row[4] = {{m[0][0], m[1][0], m[2][0], m[3][0]},
                          {m[0][1], m[1][1], m[2][1], m[3][1]},
                          {m[0][2], m[1][2], m[2][2], m[3][2]},
                          {m[0][3], m[1][3], m[2][3], m[3][3]}};
  Frustum f;
  for (int axis = 0; axis < 3; ++axis) {
    f.planes[2 * axis] = row[3] + row[axis];
    f.planes[2 * axis + 1] = row[3] - row[axis];
  }
  for (Vector4& p : f.planes) {
    const float length = glm::length(Vector3(p));
    if (length > 0) p /= length;
  }
  return f;
}

bool Frustum::Intersects(const Bounds& box) const {
  for (const Vector4& p : planes) {
    const Vector3 n(p);
    // The box's reach toward the plane's normal against its centre's distance.
    const float reach = glm::dot(glm::abs(n), box.extents);
    if (glm::dot(n, box.center) + p.w < -reach) return false;
  }
  return true;
}

}  // namespace engine
