#pragma once

#include <BulletCollision/CollisionShapes/btConvexHullShape.h>

#include <vector>

#include <glm/glm.hpp>

namespace engine::physics {

// A body's convex hull in the simulation. Among resting debris most of a step is Bullet's
// search for the corner farthest along a direction, which this build of Bullet runs one corner
// at a time; this shape keeps its corners a second time as rows of x, y and z and tests eight
// (or four) at once. Same sums in the same order and the same tie rule (the first corner found), so it
// answers exactly as Bullet's search does and the simulation is unchanged.
ATTRIBUTE_ALIGNED16(class) HullShape : public btConvexHullShape {
 public:
  BT_DECLARE_ALIGNED_ALLOCATOR();
  explicit HullShape(const std::vector<glm::dvec3>& corners);

  btVector3 localGetSupportingVertexWithoutMargin(const btVector3& dir) const override;
  // Whether shapes made from now on search eight corners at a time where the processor can (on
  // by default; off searches four at a time, so both can be checked on one machine).
  static void AllowWide(bool allowed);

 private:
  // The corners by axis, padded to a multiple of eight with copies of the last one.
  std::vector<float> x_, y_, z_;
  bool wide_ = false;
};

}  // namespace engine::physics
