/*
 * Lists the light in the current render world when it is enabled and takes it out when disabled,
 * doing nothing without a world.
 */
#include "engine/render/Light.h"

#include "engine/render/RenderWorld.h"

namespace engine {

void Light::OnEnabled() {
  if (RenderWorld* w = RenderWorld::Current()) w->Add(this);
}
void Light::OnDisabled() {
  if (RenderWorld* w = RenderWorld::Current()) w->Remove(this);
}

}  // namespace engine
