/*
 * Finds where a ray first enters a box, sphere, capsule, convex solid or triangle. Box and convex
 * solid narrow an interval of t, while sphere and capsule solve a quadratic through FirstRoot, the
 * capsule also reusing RaySphere for its ends. The outputs t and n are written only once a hit is
 * certain, so a miss leaves the caller's values alone.
 */
#include "engine/physics/ExactRay.h"

#include <cmath>
#include <limits>

namespace engine::physics::exact {

namespace {
constexpr double kInf = std::numeric_limits<double>::infinity();

// Smallest root t >= 0 of a t^2 + 2 b t + c = 0 when the ray starts outside (c > 0).
bool FirstRoot(double a, double b, double c, double& t) {
  // Zero for a ray with no length, or one parallel to a capsule's axis; dividing by it below would
  // fail.
  if (a <= 0) return false;
  const double disc = b * b - a * c;
  if (disc < 0) return false;
  // With c > 0 both roots share a sign, so a negative smaller root means the shape lies behind.
  // For a = 1, b = -3, c = 8: disc = 1, root = 3 - 1 = 2, t = 2.
  const double root = -b - std::sqrt(disc);
  if (root < 0) return false;
  t = root / a;
  return true;
}
}  // namespace

bool RayUnitBox(const dvec3& o, const dvec3& dir, double tMax, double& t, dvec3& n) {
  double tNear = -kInf, tFar = kInf;
  int axis = -1;
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to this pair of faces is either between them throughout or misses; dividing
    // would give infinities or NaN.
    if (dir[i] == 0) {
      if (o[i] < -1 || o[i] > 1) return false;
      continue;
    }
    double t0 = (-1 - o[i]) / dir[i];
    double t1 = (1 - o[i]) / dir[i];
    if (t0 > t1) std::swap(t0, t1);
    // The latest entry over the axes is the hit, and its axis gives the normal. From x = -3 with
    // dir.x = 2, t0 = 1 and t1 = 2.
    if (t0 > tNear) {
      tNear = t0;
      axis = i;
    }
    if (t1 < tFar) tFar = t1;
    if (tNear > tFar) return false;
  }
  if (axis < 0 || tNear < 0 || tNear > tMax) return false;
  t = tNear;
  n = dvec3(0);
  n[axis] = dir[axis] > 0 ? -1 : 1;
  return true;
}

bool RaySphere(const dvec3& o, const dvec3& dir, const dvec3& center, double radius, double tMax, double& t, dvec3& n) {
  const dvec3 m = o - center;
  const double c = glm::dot(m, m) - radius * radius;
  if (c <= 0) return false;
  double root;
  if (!FirstRoot(glm::dot(dir, dir), glm::dot(m, dir), c, root) || root > tMax) return false;
  t = root;
  n = (o + dir * t - center) / radius;
  return true;
}

bool RayCapsule(const dvec3& o, const dvec3& dir, const dvec3& a, const dvec3& b, double radius, double tMax, double& t,
                dvec3& n) {
  const dvec3 axis = b - a;
  const double len2 = glm::dot(axis, axis);
  // Inside test: distance from the origin to the segment.
  {
    // A segment of zero length uses s = 0, which leaves a sphere around a.
    double s = len2 > 0 ? glm::clamp(glm::dot(o - a, axis) / len2, 0.0, 1.0) : 0.0;
    const dvec3 q = a + axis * s;
    if (glm::dot(o - q, o - q) <= radius * radius) return false;
  }
  double best = kInf;
  dvec3 bestN(0);
  if (len2 > 0) {
    // Infinite cylinder, then clipped to the segment's extent.
    const dvec3 u = axis / std::sqrt(len2);
    const dvec3 m = o - a;
    // Dropping the parts along the axis leaves a circle problem whose root is still the ray's own
    // t.
    const dvec3 dp = dir - u * glm::dot(dir, u);
    const dvec3 mp = m - u * glm::dot(m, u);
    const double c = glm::dot(mp, mp) - radius * radius;
    double root;
    // An origin within the endless cylinder but past an end can enter only through a cap, so the
    // side is skipped.
    if (c > 0 && FirstRoot(glm::dot(dp, dp), glm::dot(mp, dp), c, root)) {
      const dvec3 p = o + dir * root;
      const double s = glm::dot(p - a, u);
      if (s >= 0 && s * s <= len2) {
        best = root;
        bestN = (p - (a + u * s)) / radius;
      }
    }
  }
  // The ends are tested without a limit, as tMax is checked once on the nearest hit.
  for (const dvec3& end : {a, b}) {
    double tc;
    dvec3 nc;
    if (RaySphere(o, dir, end, radius, kInf, tc, nc) && tc < best) {
      best = tc;
      bestN = nc;
    }
  }
  if (best > tMax) return false;
  t = best;
  n = bestN;
  return true;
}

bool RayConvex(const dvec3& o, const dvec3& dir, const std::vector<Plane>& planes, double tMax, double& t, dvec3& n) {
  if (planes.empty()) return false;
  double tNear = -kInf, tFar = kInf;
  const Plane* entry = nullptr;
  for (const Plane& p : planes) {
    const double dist = glm::dot(p.n, o) - p.d;
    const double denom = glm::dot(p.n, dir);
    if (denom == 0) {
      if (dist > 0) return false;
      continue;
    }
    const double tp = -dist / denom;
    // Against the outward normal the ray enters the half-space, otherwise it leaves it.
    if (denom < 0) {
      if (tp > tNear) {
        tNear = tp;
        entry = &p;
      }
    } else if (tp < tFar) {
      tFar = tp;
    }
    if (tNear > tFar) return false;
  }
  if (!entry || tNear < 0 || tNear > tMax) return false;
  t = tNear;
  n = entry->n;
  return true;
}

bool RayTriangle(const dvec3& o, const dvec3& dir, const dvec3& a, const dvec3& b, const dvec3& c, double tMax,
                 double& t, dvec3& n) {
  const dvec3 e1 = b - a, e2 = c - a;
  const dvec3 p = glm::cross(dir, e2);
  const double det = glm::dot(e1, p);
  if (det == 0) return false;
  const double inv = 1.0 / det;
  const dvec3 s = o - a;
  // u and v are the hit point's weights for b and c; a gets 1 - u - v, so none may be negative.
  const double u = glm::dot(s, p) * inv;
  if (u < 0 || u > 1) return false;
  const dvec3 q = glm::cross(s, e1);
  const double v = glm::dot(dir, q) * inv;
  if (v < 0 || u + v > 1) return false;
  const double tt = glm::dot(e2, q) * inv;
  if (tt < 0 || tt > tMax) return false;
  t = tt;
  // Its length is twice the triangle's area, not one.
  n = glm::cross(e1, e2);
  if (glm::dot(n, dir) > 0) n = -n;
  return true;
}

}  // namespace engine::physics::exact
