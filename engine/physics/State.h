#pragma once

// Bullet-side state of colliders, bodies and the world (internal to engine/physics).

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/ConvexHull.h"
#include "engine/physics/MeshShape.h"

namespace engine::physics {

struct MeshShapeCache {
  bool treeBuilt = false;
  ConvexHull hull;
  Vector3 centroid{0, 0, 0};
  std::unique_ptr<btTriangleIndexVertexArray> arrays;
  std::unique_ptr<btBvhTriangleMeshShape> bvh;
  std::vector<int> indices;
  // The simulation's hull, made for one scale and shared by every body of that scale (a piece
  // is given its body again at each break of a pooled object).
  std::shared_ptr<btConvexHullShape> body;
  Vector3 bodyScale{0, 0, 0};
};

struct ColliderState {
  int index = -1;
  // Ray side.
  btBroadphaseProxy* proxy = nullptr;
  uint64_t rayVersion = 0;
  bool rayDirty = true;
  glm::dmat3 toShape{1.0};  // shape space = toShape * world + toShapeOffset
  glm::dvec3 toShapeOffset{0};
  glm::dvec3 c{0}, a{0}, b{0};  // sphere centre, capsule segment (world)
  double radius = 0;
  Aabb aabb;
  // Simulation side (a fixed obstacle or a trigger zone of its own).
  std::unique_ptr<btCollisionObject> object;
  std::shared_ptr<btCollisionShape> shape;
  Vector3 shapeScale{1, 1, 1};
  Vector3 offset{0, 0, 0};
  uint64_t simVersion = 0;
  RigidBody* owner = nullptr;
  int childIndex = -1;
  bool pending = false;  // listed for the next Refresh
};

struct BodyState {
  int index = -1;
  bool dirty = true;
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCompoundShape> compound;
  std::vector<std::shared_ptr<btCollisionShape>> children;
  std::vector<Collider*> colliders;  // by compound child index
  Vector3 com{0, 0, 0};              // centre of mass in the entity's rotated frame
  Vector3 scale{1, 1, 1};
  uint64_t simVersion = 0;
};

// Bullet's pools start at 4,096 manifolds and algorithms, some 4 MB touched when the world is
// made (2 ms, in the frame a level loads); past a smaller pool it takes from the heap, the same
// simulation.
inline btDefaultCollisionConstructionInfo SmallPools() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 1024;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
  return info;
}

struct WorldState {
  btDefaultCollisionConfiguration config{SmallPools()};
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  btNullPairCache rayPairs;
  btDbvtBroadphase rays{&rayPairs};
};

inline btVector3 Bt(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
inline Vector3 Gl(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }
inline btQuaternion Bt(const Quaternion& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quaternion Gl(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }

// Bullet shape of a collider for the simulation, scaled, placed at `offset` in its entity's
// rotated frame. `forDynamic` swaps a triangle mesh for its hull. Hull shapes are shared.
std::shared_ptr<btCollisionShape> MakeShape(const Collider& c, const Vector3& scale, bool forDynamic, Vector3& offset,
                                            float& volume);
// The simulation's hull of a mesh shape at `scale` (made once per scale and kept).
const std::shared_ptr<btConvexHullShape>& HullBodyShape(MeshShapeCache& cache, const Vector3& scale);

}  // namespace engine::physics
