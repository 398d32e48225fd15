/*
 * Takes the box from the filter's mesh on each call and keeps none of its own.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Entity.h"
#include "engine/render/MeshFilter.h"

namespace engine {

Bounds MeshRenderer::bounds() const { return bounds(transform().localToWorld()); }

Bounds MeshRenderer::bounds(const Matrix4& localToWorld) const {
  const MeshFilter* filter = entity().Get<MeshFilter>();
  // Column 3 of the matrix is its translation, which makes a box of no size at the entity's
  // position.
  if (!filter || !filter->sharedMesh()) return Bounds(Vector3(localToWorld[3]), Vector3(0));
  return filter->sharedMesh()->bounds().Transformed(localToWorld);
}

}  // namespace engine
