#pragma once

#include <cstddef>
#include <vector>

#include "engine/backends/FlatBatch.h"
#include "engine/backends/SceneRenderer.h"

namespace engine::backends {

// Picks, of the rectangles the UI covers with solid pixels, the few worth the 3D pass's
// trouble: those that touch along a whole side joined, those inside another left out, the
// largest `most` of at least `minSide` pixels each way kept (clipped to the picture).
class CoverRects {
 public:
  static constexpr int kMinSide = 32;
  static constexpr size_t kMost = 4;
  // `covers` y up from the bottom, as the UI draws; the result y down from the top.
  static std::vector<SceneRenderer::Rect> ForScene(std::vector<FlatBatch::PixelRect> covers, int width, int height,
                                                   int minSide = kMinSide, size_t most = kMost);
};

}  // namespace engine::backends
