#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace engine {

// The mesh an entity draws (with its MeshRenderer) or collides with.
class MeshFilter : public Component {
 public:
  MeshFilter() = default;
  // A copy shares the original's mesh and makes its own instance again when asked.
  MeshFilter(const MeshFilter& other) : Component(other), mesh_(other.mesh_) {}

  const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
  void SetSharedMesh(std::shared_ptr<Mesh> mesh) {
    mesh_ = std::move(mesh);
    owned_ = false;
  }
  // This filter's own copy of its mesh, made on first use (null when there is no mesh).
  std::shared_ptr<Mesh> mesh() {
    if (mesh_ && !owned_) {
      mesh_ = std::make_shared<Mesh>(*mesh_);
      owned_ = true;
    }
    return mesh_;
  }
  // Takes a mesh made for this filter (a cut piece) as its own.
  void SetMesh(std::shared_ptr<Mesh> mesh) {
    mesh_ = std::move(mesh);
    owned_ = true;
  }

 private:
  std::shared_ptr<Mesh> mesh_;
  bool owned_ = false;
};

}  // namespace engine
