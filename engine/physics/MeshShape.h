#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace engine::physics {

struct MeshShapeCache;

// Vertex and triangle arrays of a mesh collider, in the entity's local space. Immutable once
// made, so clones share it; the hull and the triangle tree are built on first use.
class MeshShape {
 public:
  MeshShape(std::vector<Vector3> vertices, std::vector<uint32_t> triangles);
  ~MeshShape();
  MeshShape(const MeshShape&) = delete;
  MeshShape& operator=(const MeshShape&) = delete;

  const std::vector<Vector3>& vertices() const { return vertices_; }
  const std::vector<uint32_t>& triangles() const { return triangles_; }
  // Builds the hull and the triangle tree now (they are otherwise built on first use), so a
  // piece made ahead of time costs nothing when it first collides.
  void Prepare() const { treeCache(); }
  // Builds only the hull: enough for a shape that will only ever be used convex (the pieces of
  // a cut), and a fraction of the tree's cost.
  void PrepareHull() const { cache(); }
  // Builds the hull and the simulation's shape of it for a body of this lossy scale, so a
  // piece given its body at a break builds nothing (one scale is kept).
  void PrepareBody(const Vector3& scale) const;
  // Built lazily (internal): the hull, and the hull with the triangle tree.
  MeshShapeCache& cache() const;
  MeshShapeCache& treeCache() const;

 private:
  std::vector<Vector3> vertices_;
  std::vector<uint32_t> triangles_;
  mutable std::unique_ptr<MeshShapeCache> cache_;
};

}  // namespace engine::physics
