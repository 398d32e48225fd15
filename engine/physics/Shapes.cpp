#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/physics/ColliderBox.h"
#include "engine/physics/ColliderCapsule.h"
#include "engine/physics/ColliderMesh.h"
#include "engine/physics/ColliderSphere.h"
#include "engine/physics/HullShape.h"
#include "engine/physics/State.h"

namespace engine::physics {

namespace {
constexpr double kHullMargin = 0.01;

// The hull's corners (around its centroid, scaled) moved in by `margin` along the planes they
// lie on, so that Bullet's margin, added back around them, puts the collision surface on the
// drawn one, never outside it. The margin never exceeds a third of the hull's inner radius, so a
// thin piece keeps its shape. Returns the margin used.
double ShrunkCorners(const ConvexHull& hull, const Vector3& centroid, const Vector3& scale, double margin,
                     std::vector<glm::dvec3>& out) {
  const glm::dvec3 s(scale), c(centroid);
  out.clear();
  for (const Vector3& v : hull.vertices) out.push_back((glm::dvec3(v) - c) * s);
  if (!(glm::abs(s).x > 0 && glm::abs(s).y > 0 && glm::abs(s).z > 0)) return margin;  // flattened: as drawn
  // Planes of the scaled hull, each resting on its farthest corner.
  std::vector<exact::Plane> planes;
  planes.reserve(hull.planes.size());
  double inner = std::numeric_limits<double>::infinity(), size = 0;
  for (const glm::dvec3& p : out) size = std::max(size, glm::length(p));
  for (const exact::Plane& p : hull.planes) {
    const glm::dvec3 n = glm::normalize(p.n / s);
    double d = -std::numeric_limits<double>::infinity();
    for (const glm::dvec3& q : out) d = std::max(d, glm::dot(n, q));
    planes.push_back({n, d});
    inner = std::min(inner, d);  // the centroid (the origin) is inside
  }
  const double m = std::min(margin, inner / 3);
  if (!(m > 0)) return 0;
  const double tol = 1e-5 * std::max(size, 1e-30);
  for (glm::dvec3& q : out) {
    // The least displacement that moves each plane through the corner in by m (a tiny ridge
    // term keeps it defined on an edge or a face, where fewer than three planes meet).
    glm::dmat3 ata(1e-9);
    glm::dvec3 atr(0);
    for (const exact::Plane& p : planes)
      if (p.d - glm::dot(p.n, q) <= tol) {
        ata += glm::outerProduct(p.n, p.n);
        atr += p.n * (p.d - m - glm::dot(p.n, q));
      }
    glm::dvec3 moved = q + glm::inverse(ata) * atr;
    // Where more than three planes meet the moved planes miss one point: the corner is pushed
    // inside all of them, so the rounded surface never stands out of the drawn one.
    for (int sweep = 0; sweep < 16; ++sweep) {
      double worst = 0;
      for (const exact::Plane& p : planes) {
        const double excess = glm::dot(p.n, moved) - (p.d - m);
        if (excess > 0) {
          moved -= p.n * excess;
          worst = std::max(worst, excess);
        }
      }
      if (worst <= 1e-9 * size) break;
    }
    q = glm::length(moved - q) < glm::length(q) ? moved : q * std::max(0.0, 1 - m / std::max(glm::length(q), 1e-30));
  }
  return m;
}
}  // namespace

const std::shared_ptr<btConvexHullShape>& HullBodyShape(MeshShapeCache& cache, const Vector3& scale) {
  if (cache.body && cache.bodyScale == scale) return cache.body;
  std::vector<glm::dvec3> points;
  const double margin = ShrunkCorners(cache.hull, cache.centroid, scale, kHullMargin, points);
  auto shape = std::make_shared<HullShape>(points);
  shape->setMargin(btScalar(margin));
  cache.body = std::move(shape);
  cache.bodyScale = scale;
  return cache.body;
}

std::shared_ptr<btCollisionShape> MakeShape(const Collider& c, const Vector3& scale, bool forDynamic, Vector3& offset,
                                            float& volume) {
  const Vector3 s = glm::abs(scale);
  offset = c.center() * scale;
  switch (c.kind()) {
    case ColliderKind::Box: {
      const Vector3 half = glm::abs(static_cast<const ColliderBox&>(c).size() * s) * 0.5f;
      volume = 8 * half.x * half.y * half.z;
      return std::make_unique<btBoxShape>(Bt(half));
    }
    case ColliderKind::Sphere: {
      const float r = std::abs(static_cast<const ColliderSphere&>(c).radius()) * std::max({s.x, s.y, s.z});
      volume = 4.18879f * r * r * r;
      return std::make_unique<btSphereShape>(r);
    }
    case ColliderKind::Capsule: {
      const auto& cap = static_cast<const ColliderCapsule&>(c);
      const int axis = cap.direction();
      const float r = std::abs(cap.radius()) * std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
      const float length = std::max(std::abs(cap.height()) * s[axis] - 2 * r, 0.0f);
      volume = 3.14159265f * r * r * length + 4.18879f * r * r * r;
      if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, length);
      if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, length);
      return std::make_unique<btCapsuleShape>(r, length);
    }
    case ColliderKind::ConvexMesh:
    case ColliderKind::TriangleMesh: {
      const auto& mc = static_cast<const ColliderMesh&>(c);
      if (!mc.mesh()) return nullptr;
      MeshShapeCache& cache =
          mc.kind() == ColliderKind::TriangleMesh && !forDynamic ? mc.mesh()->treeCache() : mc.mesh()->cache();
      if (mc.kind() == ColliderKind::TriangleMesh && !forDynamic) {
        if (!cache.bvh) return nullptr;
        volume = 0;
        offset = Vector3(0);
        return std::make_unique<btScaledBvhTriangleMeshShape>(cache.bvh.get(), Bt(s));
      }
      if (cache.hull.empty()) return nullptr;
      volume = float(cache.hull.Volume() * double(s.x) * s.y * s.z);
      // The hull is placed around its centroid so the body's centre of mass lands inside it.
      offset = cache.centroid * scale;
      return HullBodyShape(cache, scale);
    }
  }
  return nullptr;
}

}  // namespace engine::physics
