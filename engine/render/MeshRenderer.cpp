#include "engine/render/MeshRenderer.h"

#include "engine/core/Entity.h"
#include "engine/render/MeshFilter.h"

namespace engine {

Bounds MeshRenderer::bounds() const {
  const MeshFilter* filter = entity().Get<MeshFilter>();
  if (!filter || !filter->sharedMesh()) return Renderer::bounds();
  return filter->sharedMesh()->bounds().Transformed(transform().localToWorld());
}

}  // namespace engine
