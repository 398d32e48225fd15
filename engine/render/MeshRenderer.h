#pragma once

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace engine {

// Draws the entity's MeshFilter mesh with one material per sub-mesh. Final: the renderer tells
// its meshes from other renderers by exact type, without a cast that walks the hierarchy.
class MeshRenderer final : public Renderer {
 public:
  MeshRenderer() = default;
  MeshRenderer(const MeshRenderer&) = default;
  // The mesh's bounds moved into world space; a point at the entity without a mesh.
  Bounds bounds() const override;
  // The same for a given localToWorld() (one worked out already).
  Bounds bounds(const Matrix4& localToWorld) const;
};

}  // namespace engine
