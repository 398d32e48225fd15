/*
 * Decides on creation whether its object outlives the scene: a duplicate drops out first, then a
 * non-root object, and what remains is kept.
 */
#include "foundation/DeepLink.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

void DeepLink::OnCreate() {
  for (DeepLink* other : engine::FindAll<DeepLink>(true))
    if (other != this && other->wasCreated()) {
      engine::Destroy(this);
      return;
    }
  if (entity().transform().parent()) {
    // Only a whole object tree can outlive its scene.
    engine::Log::Warning("DeepLink: " + entity().Path() + " is not a root object and stays with its scene");
    return;
  }
  engine::KeepAcrossScenes(&entity());
}
