/*
 * Answers ray queries against the world's colliders. SyncRays() first refreshes the world geometry
 * and broadphase box of colliders that changed, through UpdateRayGeometry(). Cast() then walks the
 * broadphase, filters by layer and asks TestCollider() for the exact distance and normal of each
 * candidate; Ray() and RayAll() differ only in whether it keeps the nearest hit or one per
 * collider. Boxes and meshes are tested in their own space through toShape, spheres and capsules
 * in world space.
 */
#include <algorithm>
#include <cmath>
#include <functional>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Entity.h"
#include "engine/core/Layers.h"
#include "engine/physics/ColliderBox.h"
#include "engine/physics/ColliderCapsule.h"
#include "engine/physics/ColliderMesh.h"
#include "engine/physics/ColliderSphere.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/State.h"

namespace engine::physics {

namespace {
using glm::dmat3;
using glm::dvec3;

// Rays are cut at this length for the broadphase walk (the exact tests use the real length).
constexpr double kFar = 1e6;

// World box of the local box [lo, hi] under the affine map m.
Aabb MapBox(const glm::dmat4& m, const Vector3& lo, const Vector3& hi) {
  // Each world half-extent sums the absolute matrix columns times the local half-extents, which
  // encloses the box however it is turned. A box of half-extents 1 turned 45 degrees about z gets
  // 0.707 + 0.707 = 1.414 along x and y.
  const dvec3 c = (dvec3(lo) + dvec3(hi)) * 0.5, e = (dvec3(hi) - dvec3(lo)) * 0.5;
  const dvec3 wc = dvec3(m * glm::dvec4(c, 1.0));
  dvec3 we(0);
  for (int j = 0; j < 3; ++j) we += glm::abs(dvec3(m[j])) * e[j];
  return Aabb{Vector3(wc - we), Vector3(wc + we)};
}

// Stores the map from world to shape space. Returns false and leaves the state untouched when m
// flattens space, as a zero scale does, because no inverse exists then.
bool SetAffine(ColliderState& s, const glm::dmat4& m) {
  const dmat3 lin(m);
  if (std::abs(glm::determinant(lin)) < 1e-30) return false;
  s.toShape = glm::inverse(lin);
  s.toShapeOffset = -(s.toShape * dvec3(m[3]));
  return true;
}

// Retests the triangles Bullet's tree proposes, in double precision and from the mesh's own
// arrays: triangle 5 has its corners at entries 15 to 17. `best` starts as the ray's limit and
// shrinks with each hit, so the nearest triangle is left at the end.
struct TriangleHits : btTriangleCallback {
  const std::vector<Vector3>* vertices;
  const std::vector<uint32_t>* triangles;
  dvec3 o, d;
  double best;
  dvec3 n{0};
  bool hit = false;
  void processTriangle(btVector3*, int, int index) override {
    const size_t i = size_t(index) * 3;
    double t;
    dvec3 tn;
    if (exact::RayTriangle(o, d, dvec3((*vertices)[(*triangles)[i]]), dvec3((*vertices)[(*triangles)[i + 1]]),
                           dvec3((*vertices)[(*triangles)[i + 2]]), best, t, tn) &&
        (!hit || t < best)) {
      best = t;
      n = tn;
      hit = true;
    }
  }
};

// The client object is the collider that UpdateRayGeometry() passed to createProxy().
struct Walk : btBroadphaseRayCallback {
  std::function<void(Collider&)> visit;
  bool process(const btBroadphaseProxy* proxy) override {
    visit(*static_cast<Collider*>(proxy->m_clientObject));
    return true;
  }
};
}  // namespace

void PhysicsWorld::UpdateRayGeometry(Collider& c) {
  ColliderState& s = *c.state_;
  const Transform& t = c.transform();
  const glm::dmat4 m(t.localToWorld());
  bool valid = true;
  switch (c.kind()) {
    case ColliderKind::Box: {
      // The map takes the cube from -1 to 1 onto the box, so every box is tested as that one cube.
      // A size of (2, 4, 6) gives half (1, 2, 3), and corner (1, 1, 1) lands there relative to the
      // centre.
      const Vector3 half = static_cast<const ColliderBox&>(c).size() * 0.5f;
      const glm::dmat4 shape = glm::scale(glm::translate(m, dvec3(c.center())), dvec3(half));
      valid = SetAffine(s, shape);
      s.aabb = MapBox(shape, Vector3(-1), Vector3(1));
      break;
    }
    case ColliderKind::Sphere: {
      const Vector3 sc = glm::abs(t.lossyScale());
      s.c = dvec3(m * glm::dvec4(dvec3(c.center()), 1.0));
      // An uneven scale keeps the sphere round by using its largest axis: radius 0.5 under scale
      // (1, 3, 2) becomes 1.5.
      s.radius = std::abs(double(static_cast<const ColliderSphere&>(c).radius())) * std::max({sc.x, sc.y, sc.z});
      s.aabb = Aabb{Vector3(s.c - s.radius), Vector3(s.c + s.radius)};
      break;
    }
    case ColliderKind::Capsule: {
      const auto& cap = static_cast<const ColliderCapsule&>(c);
      const Vector3 sc = glm::abs(t.lossyScale());
      const int axis = cap.direction();
      s.c = dvec3(m * glm::dvec4(dvec3(c.center()), 1.0));
      s.radius = std::abs(double(cap.radius())) * std::max(sc[(axis + 1) % 3], sc[(axis + 2) % 3]);
      // The height includes both caps, so the segment's half length is half the height less the
      // radius. At scale 1, height 2 and radius 0.5 give 0.5; height 0.8 would give -0.1, so it is
      // held at 0 and the capsule becomes a sphere.
      const double half = std::max(std::abs(double(cap.height())) * sc[axis] * 0.5 - s.radius, 0.0);
      Vector3 local(0);
      local[axis] = 1;
      const dvec3 dir = glm::normalize(dvec3(glm::dquat(t.rotation()) * dvec3(local)));
      s.a = s.c - dir * half;
      s.b = s.c + dir * half;
      s.aabb = Aabb{Vector3(glm::min(s.a, s.b) - s.radius), Vector3(glm::max(s.a, s.b) + s.radius)};
      break;
    }
    case ColliderKind::ConvexMesh:
    case ColliderKind::TriangleMesh: {
      const auto& mc = static_cast<const ColliderMesh&>(c);
      // The order of the checks matters: the mesh must exist before its vertices are read.
      valid = mc.mesh() && !mc.mesh()->vertices().empty() && SetAffine(s, m);
      if (!valid) break;
      const std::vector<Vector3>& points = mc.convex() ? mc.mesh()->cache().hull.vertices : mc.mesh()->vertices();
      if (points.empty()) {
        valid = false;
        break;
      }
      Vector3 lo = points[0], hi = points[0];
      for (const Vector3& p : points) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
      }
      s.aabb = MapBox(m, lo, hi);
      break;
    }
  }
  // Without usable geometry the collider leaves the broadphase, so rays cannot reach it, and its
  // bounds shrink to its position. Clearing the pointer lets a later update make a new proxy once
  // the shape is valid again.
  if (!valid) {
    s.aabb = Aabb{t.position(), t.position()};
    if (s.proxy) w_->rays.destroyProxy(s.proxy, nullptr);
    s.proxy = nullptr;
    return;
  }
  // A little slack keeps the float broadphase walk from dropping grazing rays.
  const Vector3 slack = glm::abs(s.aabb.min) * 1e-6f + glm::abs(s.aabb.max) * 1e-6f + Vector3(1e-4f);
  const btVector3 lo = Bt(s.aabb.min - slack), hi = Bt(s.aabb.max + slack);
  if (s.proxy)
    w_->rays.setAabb(s.proxy, lo, hi, nullptr);
  else
    s.proxy = w_->rays.createProxy(lo, hi, 0, &c, -1, -1, nullptr);
}

void PhysicsWorld::SyncRays() {
  // Read before the loop and stored after it, so a transform changed in between still counts as
  // new on the next call.
  const uint64_t change = Transform::changeCount();
  if (!raysDirty_ && change == syncedChange_) return;
  bool moved = false;
  for (Collider* c : colliders_) {
    ColliderState& s = *c->state_;
    const uint64_t v = c->transform().version();
    // The shared count only tells that some transform changed; the version kept per collider
    // limits the rebuilding to those that need it.
    if (s.rayDirty || v != s.rayVersion) {
      UpdateRayGeometry(*c);
      s.rayVersion = v;
      s.rayDirty = false;
      moved = true;
    }
  }
  // Moving leaves re-insert greedily; a little rebalancing keeps the tree from degrading.
  if (moved) w_->rays.m_sets[0].optimizeIncremental(1);
  raysDirty_ = false;
  syncedChange_ = change;
}

Aabb PhysicsWorld::BoundsOf(Collider& c) {
  SyncRays();
  return c.state_->aabb;
}

// Needs synchronised geometry and a unit d; t and n mean something only when it returns true.
// Origin and direction go through the same map and the local direction is not normalised again, so
// t stays a world distance even under scale. Mesh colliders without a mesh have no proxy, so
// Cast() does not bring them here.
bool PhysicsWorld::TestCollider(Collider& c, const dvec3& o, const dvec3& d, double tMax, double& t, dvec3& n) {
  ColliderState& s = *c.state_;
  dvec3 local(0);
  bool affine = false;
  switch (c.kind()) {
    case ColliderKind::Box:
      if (!exact::RayUnitBox(s.toShape * o + s.toShapeOffset, s.toShape * d, tMax, t, local)) return false;
      affine = true;
      break;
    case ColliderKind::Sphere:
      if (!exact::RaySphere(o, d, s.c, s.radius, tMax, t, n)) return false;
      break;
    case ColliderKind::Capsule:
      if (!exact::RayCapsule(o, d, s.a, s.b, s.radius, tMax, t, n)) return false;
      break;
    case ColliderKind::ConvexMesh: {
      const MeshShapeCache& cache = static_cast<ColliderMesh&>(c).mesh()->cache();
      if (!exact::RayConvex(s.toShape * o + s.toShapeOffset, s.toShape * d, cache.hull.planes, tMax, t, local))
        return false;
      affine = true;
      break;
    }
    case ColliderKind::TriangleMesh: {
      const MeshShape& mesh = *static_cast<ColliderMesh&>(c).mesh();
      MeshShapeCache& cache = mesh.treeCache();
      if (!cache.bvh) return false;
      TriangleHits hits;
      hits.vertices = &mesh.vertices();
      hits.triangles = &mesh.triangles();
      hits.o = s.toShape * o + s.toShapeOffset;
      hits.d = s.toShape * d;
      hits.best = tMax;
      const double reach = std::min(tMax, kFar);
      const dvec3 to = hits.o + hits.d * reach;
      cache.bvh->performRaycast(&hits, btVector3(btScalar(hits.o.x), btScalar(hits.o.y), btScalar(hits.o.z)),
                                btVector3(btScalar(to.x), btScalar(to.y), btScalar(to.z)));
      if (!hits.hit) return false;
      t = hits.best;
      local = hits.n;
      affine = true;
      break;
    }
  }
  // Normals need the inverse transpose of the shape's matrix, and toShape is already the inverse.
  // With scale (2, 1, 1), a local normal (1, 1, 0) becomes (0.5, 1, 0) before normalising, which
  // stays perpendicular to the stretched surface.
  if (affine) n = glm::transpose(s.toShape) * local;
  const double len = glm::length(n);
  // A normal of zero length cannot be normalised, so the hit faces back along the ray.
  n = len > 0 ? n / len : -d;
  return true;
}

std::vector<RayHit> PhysicsWorld::RayAll(const physics::Ray& ray, float maxDistance, unsigned layerMask) {
  return Cast(ray, maxDistance, layerMask, true);
}

std::optional<RayHit> PhysicsWorld::Ray(const physics::Ray& ray, float maxDistance, unsigned layerMask) {
  std::vector<RayHit> hits = Cast(ray, maxDistance, layerMask, false);
  if (hits.empty()) return std::nullopt;
  return std::move(hits.front());
}

std::vector<RayHit> PhysicsWorld::Cast(const physics::Ray& ray, float maxDistance, unsigned layerMask, bool all) {
  std::vector<RayHit> out;
  const dvec3 o(ray.origin);
  dvec3 d(ray.direction);
  const double len = glm::length(d);
  // The comparisons are negated so that NaN fails them too. An infinite maxDistance passes; only
  // the broadphase walk is cut short.
  if (!(len > 0) || !std::isfinite(len) || !(maxDistance >= 0) || !std::isfinite(o.x + o.y + o.z)) return out;
  d /= len;
  SyncRays();
  const double tMax = maxDistance;
  const double reach = std::min(tMax, kFar);

  struct Found {
    Collider* c;
    double t;
    dvec3 n;
  };
  std::vector<Found> found;
  Found best{nullptr, tMax, dvec3(0)};
  Walk walk;
  walk.visit = [&](Collider& c) {
    const int layer = c.entity().layer();
    if (layer == Layers::kIgnoreRaycast || !(layerMask & (1u << unsigned(layer)))) return;
    double t;
    dvec3 n;
    // When only the nearest hit is wanted, the limit shrinks to the best distance so far, which
    // lets the exact tests reject farther colliders early.
    if (!TestCollider(c, o, d, all ? tMax : best.t, t, n)) return;
    if (all)
      found.push_back({&c, t, n});
    else if (!best.c || t < best.t || (t == best.t && c.state_->index < best.c->state_->index))
      best = {&c, t, n};
  };
  const btVector3 from(btScalar(o.x), btScalar(o.y), btScalar(o.z));
  const dvec3 end = o + d * reach;
  const btVector3 to(btScalar(end.x), btScalar(end.y), btScalar(end.z));
  for (int i = 0; i < 3; ++i) {
    // Bullet's broadphase reads these fields from the callback, so they must be filled before
    // rayTest(). A zero component gets a huge value in place of a division by zero.
    walk.m_rayDirectionInverse[i] = d[i] == 0 ? btScalar(BT_LARGE_FLOAT) : btScalar(1.0 / d[i]);
    walk.m_signs[i] = walk.m_rayDirectionInverse[i] < 0;
  }
  walk.m_lambda_max = btScalar(reach);
  w_->rays.rayTest(from, to, walk);

  if (!all && best.c) found.push_back(best);
  // The same tie rule as for the nearest hit, so the first result of RayAll() agrees with Ray().
  std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
    return a.t < b.t || (a.t == b.t && a.c->state_->index < b.c->state_->index);
  });
  out.reserve(found.size());
  for (const Found& f : found) {
    RayHit h;
    h.collider = f.c;
    h.entity = &f.c->entity();
    h.tag = h.entity->tag();
    h.distance = float(f.t);
    h.point = Vector3(o + d * f.t);
    h.normal = Vector3(f.n);
    out.push_back(std::move(h));
  }
  return out;
}

}  // namespace engine::physics
