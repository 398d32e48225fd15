/*
 * Keeps a collider's mesh after weeding out unusable triangles, and derives the costlier collision
 * data from it on demand. The first call of cache() computes the hull and its centroid;
 * treeCache() goes through cache() and adds Bullet's triangle tree, so either may be called first.
 */
#include "engine/physics/MeshShape.h"

#include "engine/physics/State.h"

namespace engine::physics {

MeshShape::MeshShape(std::vector<Vector3> vertices, std::vector<uint32_t> triangles)
    : vertices_(std::move(vertices)), triangles_(std::move(triangles)) {
  // Drop a trailing partial triangle and any triangle naming a missing vertex.
  triangles_.resize(triangles_.size() / 3 * 3);
  std::vector<uint32_t> kept;
  kept.reserve(triangles_.size());
  for (size_t i = 0; i < triangles_.size(); i += 3)
    if (triangles_[i] < vertices_.size() && triangles_[i + 1] < vertices_.size() &&
        triangles_[i + 2] < vertices_.size())
      kept.insert(kept.end(), {triangles_[i], triangles_[i + 1], triangles_[i + 2]});
  triangles_ = std::move(kept);
}

MeshShape::~MeshShape() = default;

MeshShapeCache& MeshShape::cache() const {
  if (!cache_) {
    cache_ = std::make_unique<MeshShapeCache>();
    MeshShapeCache& c = *cache_;
    c.hull = ConvexHull::Compute(vertices_);
    glm::dvec3 sum(0);
    for (const Vector3& v : c.hull.vertices) sum += glm::dvec3(v);
    // The mean of the hull's corners, not the centre of its volume; an empty hull would divide by
    // zero, so it leaves the centroid alone.
    if (!c.hull.vertices.empty()) c.centroid = Vector3(sum / double(c.hull.vertices.size()));
  }
  return *cache_;
}

void MeshShape::PrepareBody(const Vector3& scale) const {
  MeshShapeCache& c = cache();
  if (!c.hull.empty()) HullBodyShape(c, scale);
}

MeshShapeCache& MeshShape::treeCache() const {
  MeshShapeCache& c = cache();
  if (!c.treeBuilt) {
    // Set even when there are no triangles: bvh then stays null, which ray tests check for, and
    // later calls do not try again.
    c.treeBuilt = true;
    if (!triangles_.empty()) {
      c.indices.assign(triangles_.begin(), triangles_.end());
      // Bullet's array only points at the indices and vertices, so both must stay in place and
      // unchanged while the tree lives.
      c.arrays = std::make_unique<btTriangleIndexVertexArray>(
          int(triangles_.size() / 3), c.indices.data(), int(3 * sizeof(int)), int(vertices_.size()),
          const_cast<btScalar*>(&vertices_[0].x), int(sizeof(Vector3)));
      c.bvh = std::make_unique<btBvhTriangleMeshShape>(c.arrays.get(), true);
    }
  }
  return *cache_;
}

}  // namespace engine::physics
