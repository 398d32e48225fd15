#pragma once

#include <memory>

#include "engine/physics/Collider.h"
#include "engine/physics/MeshShape.h"
#include "engine/render/Mesh.h"

namespace engine::physics {

// A mesh shape: its convex hull when `convex` is set, else the triangles themselves (hit from
// either side). A rigid body that is not kinematic always uses the hull.
class ColliderMesh : public Collider {
 public:
  ColliderMesh() = default;
  ColliderMesh(const ColliderMesh&) = default;
  ColliderKind kind() const override { return convex_ ? ColliderKind::ConvexMesh : ColliderKind::TriangleMesh; }
  bool convex() const { return convex_; }
  void SetConvex(bool convex) {
    convex_ = convex;
    ShapeChanged();
  }
  const std::shared_ptr<const MeshShape>& mesh() const { return mesh_; }
  void SetMesh(std::shared_ptr<const MeshShape> mesh) {
    mesh_ = std::move(mesh);
    ShapeChanged();
  }
  void SetMesh(std::vector<Vector3> vertices, std::vector<uint32_t> triangles) {
    SetMesh(std::make_shared<const MeshShape>(std::move(vertices), std::move(triangles)));
  }
  // The renderer's mesh, every sub-mesh's triangles.
  void SetMesh(const Mesh& mesh) { SetMesh(mesh.vertices(), mesh.AllTriangles()); }

 private:
  bool convex_ = false;
  std::shared_ptr<const MeshShape> mesh_;
};

}  // namespace engine::physics
