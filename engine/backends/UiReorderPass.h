#pragma once

#include "engine/backends/FlatList.h"

namespace engine::backends {

// Moves each run of a UI list back to the last earlier run of its picture and state when none of
// the runs it would pass lies under it (bounding boxes a pixel wider than their triangles), so
// pixels change order only where nothing overlaps: the same picture in fewer draw calls.
class UiReorderPass {
 public:
  static void Run(FlatList& list);
};

}  // namespace engine::backends
