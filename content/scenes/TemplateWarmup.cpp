/*
 * Works through two lists with cursors that only move forward, finishing `paths` before it starts
 * on `treePaths`.
 */
#include "content/scenes/TemplateWarmup.h"

#include "engine/core/Entity.h"
#include "engine/core/Templates.h"
#include "engine/physics/ColliderMesh.h"

namespace content {

void TemplateWarmup::Update() {
  if (next_ < paths.size()) {
    // `perFrame` must be at least 1: at 0 the cursor stands still and the trees are never reached.
    for (size_t n = 0; n < perFrame && next_ < paths.size(); ++n) engine::Templates::Get(paths[next_++]);
    return;
  }
  if (nextTree_ >= treePaths.size()) return;
  // The cursor moves on before the null test, so a path that yields nothing is skipped, not
  // retried.
  if (const engine::Entity* root = engine::Templates::Get(treePaths[nextTree_++]))
    for (const auto* collider : root->GetAllInChildren<engine::physics::ColliderMesh>(true))
      if (!collider->convex() && collider->mesh()) collider->mesh()->Prepare();
}

}  // namespace content
