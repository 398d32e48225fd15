#pragma once

#include "engine/render/Renderer.h"

namespace engine {

// Draws the entity's MeshFilter mesh with one material per sub-mesh.
class MeshRenderer : public Renderer {
 public:
  MeshRenderer() = default;
  MeshRenderer(const MeshRenderer&) = default;
  // The mesh's bounds moved into world space; a point at the entity without a mesh.
  Bounds bounds() const override;
};

}  // namespace engine
