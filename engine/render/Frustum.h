#pragma once

#include "engine/core/Math.h"
#include "engine/render/Bounds.h"

namespace engine {

// The six planes of what a view-projection matrix shows (OpenGL clip space), each pointing
// inward. Used to leave out of a frame what the camera cannot see.
struct Frustum {
  Vector4 planes[6];  // xyz the normal, w the offset: inside where dot(n, p) + w >= 0

  static Frustum FromViewProjection(const Matrix4& viewProj);
  // False only when the box lies wholly outside one plane: a box near a corner may pass
  // though it shows nothing, never the other way round.
  bool Intersects(const Bounds& box) const;
};

}  // namespace engine
