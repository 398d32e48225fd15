/*
 * Lists the highlighter in the current render world when enabled, takes it out when disabled, and
 * searches a hierarchy for occluders.
 */
#include "engine/render/OutlineHighlighter.h"

#include "engine/core/Entity.h"
#include "engine/render/RenderWorld.h"

namespace engine {

bool OutlineHighlighter::AnyOccluderIn(const Entity& root, bool includeInactive) {
  // The flag widens the search only; an occluder that is itself disabled still does not count.
  for (OutlineHighlighter* h : root.GetAllInChildren<OutlineHighlighter>(includeInactive))
    if (h->occluder && h->enabled()) return true;
  return false;
}

void OutlineHighlighter::OnEnabled() {
  if (RenderWorld* w = RenderWorld::Current()) w->Add(this);
}
void OutlineHighlighter::OnDisabled() {
  if (RenderWorld* w = RenderWorld::Current()) w->Remove(this);
}

}  // namespace engine
