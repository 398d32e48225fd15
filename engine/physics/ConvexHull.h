#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/ExactRay.h"

namespace engine::physics {

// The convex hull of a point set (our own quickhull in double precision): its corner points, a
// closed triangle list with outward (counter-clockwise) winding and one plane per facet. Points
// within 1e-6 of the point set's size of the hull count as on it; coplanar triangles share one
// plane, and every plane rests on the farthest corner, so every corner is inside every plane and
// every other point at most that tolerance outside. Each triangle lies on one facet and is tiled
// so that no corner stands above its own plane by more than rounding on a short edge gives.
struct ConvexHull {
  std::vector<Vector3> vertices;
  std::vector<uint32_t> triangles;
  std::vector<exact::Plane> planes;

  // Fewer than four points off one plane give an empty hull.
  static ConvexHull Compute(const std::vector<Vector3>& points);
  bool empty() const { return planes.empty(); }
  double Volume() const;
};

// The points without exact repeats (-0 and +0 alike), each first copy kept, in order.
std::vector<Vector3> WeldPositions(const std::vector<Vector3>& points);

}  // namespace engine::physics
