#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace engine::physics::exact {

using dvec3 = glm::dvec3;

// A plane n . x = d with n pointing out of the solid.
struct Plane {
  dvec3 n;
  double d;
};

// Exact ray tests in double precision. The ray is origin + t * dir for t in [0, tMax]; `dir`
// need not be unit length (the tests run in scaled shape spaces, where t keeps its meaning).
// A ray that starts inside a solid does not hit it. On a hit, `t` and the outward normal `n`
// (in the same space, not normalised for the box and hull tests) are set.

// The box [-1, 1]^3.
bool RayUnitBox(const dvec3& o, const dvec3& dir, double tMax, double& t, dvec3& n);
bool RaySphere(const dvec3& o, const dvec3& dir, const dvec3& center, double radius, double tMax, double& t, dvec3& n);
// The capsule around segment a-b.
bool RayCapsule(const dvec3& o, const dvec3& dir, const dvec3& a, const dvec3& b, double radius, double tMax, double& t,
                dvec3& n);
// The convex solid bounded by the planes.
bool RayConvex(const dvec3& o, const dvec3& dir, const std::vector<Plane>& planes, double tMax, double& t, dvec3& n);
// One triangle, either side; `n` faces the ray's origin.
bool RayTriangle(const dvec3& o, const dvec3& dir, const dvec3& a, const dvec3& b, const dvec3& c, double tMax,
                 double& t, dvec3& n);

}  // namespace engine::physics::exact
