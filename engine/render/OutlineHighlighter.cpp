#include "engine/render/OutlineHighlighter.h"

#include "engine/core/Entity.h"

namespace engine {

bool OutlineHighlighter::AnyOccluderIn(const Entity& root, bool includeInactive) {
  for (OutlineHighlighter* h : root.GetAllInChildren<OutlineHighlighter>(includeInactive))
    if (h->occluder && h->enabled()) return true;
  return false;
}

}  // namespace engine
