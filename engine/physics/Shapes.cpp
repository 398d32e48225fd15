#include <algorithm>
#include <cmath>

#include "engine/physics/ColliderBox.h"
#include "engine/physics/ColliderCapsule.h"
#include "engine/physics/ColliderMesh.h"
#include "engine/physics/ColliderSphere.h"
#include "engine/physics/State.h"

namespace engine::physics {

namespace {
constexpr float kHullMargin = 0.01f;

std::unique_ptr<btCollisionShape> HullShape(const std::vector<Vector3>& points, const Vector3& scale) {
  auto shape = std::make_unique<btConvexHullShape>();
  for (const Vector3& p : points) shape->addPoint(Bt(p * scale), false);
  shape->recalcLocalAabb();
  shape->setMargin(kHullMargin);
  return shape;
}
}  // namespace

std::unique_ptr<btCollisionShape> MakeShape(const Collider& c, const Vector3& scale, bool forDynamic, Vector3& offset,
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
      std::vector<Vector3> points;
      points.reserve(cache.hull.vertices.size());
      for (const Vector3& v : cache.hull.vertices) points.push_back(v - cache.centroid);
      return HullShape(points, scale);
    }
  }
  return nullptr;
}

}  // namespace engine::physics
