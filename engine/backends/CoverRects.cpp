/*
 * Boils the solid UI rectangles of a frame down to a few large ones in the scene renderer's
 * coordinates. They are clipped, merged until no pair can be, filtered by size and cut to the
 * largest, and last turned from y up to y down.
 */
#include "engine/backends/CoverRects.h"

#include <algorithm>

namespace engine::backends {
namespace {
using Px = FlatBatch::PixelRect;
// The cast widens the product: 50000 by 50000 would overflow an int.
long long Area(const Px& r) { return static_cast<long long>(r.x1 - r.x0) * (r.y1 - r.y0); }
bool Inside(const Px& a, const Px& b) { return a.x0 >= b.x0 && a.x1 <= b.x1 && a.y0 >= b.y0 && a.y1 <= b.y1; }
// Whether the two make one rectangle together: the same columns meeting or overlapping in rows,
// or the same rows in columns.
bool Joins(const Px& a, const Px& b, Px& out) {
  // Touching is enough: rows 0..10 and 10..20 make 0..20, but 0..10 and 12..20 stay apart. The
  // columns must be equal, or the result would cover pixels that neither does.
  if (a.x0 == b.x0 && a.x1 == b.x1 && a.y0 <= b.y1 && b.y0 <= a.y1) {
    out = {a.x0, std::min(a.y0, b.y0), a.x1, std::max(a.y1, b.y1)};
    return true;
  }
  if (a.y0 == b.y0 && a.y1 == b.y1 && a.x0 <= b.x1 && b.x0 <= a.x1) {
    out = {std::min(a.x0, b.x0), a.y0, std::max(a.x1, b.x1), a.y1};
    return true;
  }
  return false;
}
}  // namespace

std::vector<SceneRenderer::Rect> CoverRects::ForScene(std::vector<Px> covers, int width, int height, int minSide,
                                                      size_t most) {
  // A rectangle outside the picture comes out inverted (120..150 at width 100 becomes 120..100).
  // The next step drops it before Area could multiply two negative sides into a positive size.
  for (Px& r : covers) r = {std::max(r.x0, 0), std::max(r.y0, 0), std::min(r.x1, width), std::min(r.y1, height)};
  covers.erase(std::remove_if(covers.begin(), covers.end(), [](const Px& r) { return r.x1 <= r.x0 || r.y1 <= r.y0; }),
               covers.end());
  // A frame holds a few dozen at most; the biggest first keeps the joining short.
  std::sort(covers.begin(), covers.end(), [](const Px& a, const Px& b) { return Area(a) > Area(b); });
  if (covers.size() > 64) covers.resize(64);
  // Starts over after each merge, since the erase shifts the indices and a grown rectangle may now
  // fit one already passed over. Each change removes one rectangle, so the loop ends.
  for (bool changed = true; changed;) {
    changed = false;
    for (size_t i = 0; i < covers.size() && !changed; ++i)
      for (size_t j = 0; j < covers.size() && !changed; ++j) {
        if (i == j) continue;
        Px joined;
        // Equal rectangles count as inside each other, so duplicates shrink to one.
        if (Inside(covers[j], covers[i])) {
          covers.erase(covers.begin() + static_cast<std::ptrdiff_t>(j));
          changed = true;
        } else if (Joins(covers[i], covers[j], joined)) {
          // Written before the erase, which moves covers[i] when j is smaller than i.
          covers[i] = joined;
          covers.erase(covers.begin() + static_cast<std::ptrdiff_t>(j));
          changed = true;
        }
      }
  }
  // Tested only after joining: two strips 20 wide side by side make 40 and pass a minimum of 32,
  // which neither would alone.
  covers.erase(std::remove_if(covers.begin(), covers.end(),
                              [&](const Px& r) { return r.x1 - r.x0 < minSide || r.y1 - r.y0 < minSide; }),
               covers.end());
  std::sort(covers.begin(), covers.end(), [](const Px& a, const Px& b) { return Area(a) > Area(b); });
  if (covers.size() > most) covers.resize(most);
  std::vector<SceneRenderer::Rect> out;
  out.reserve(covers.size());
  // The upper edge becomes the start: at height 100, rows 70..100 from the bottom give y 0 and
  // height 30.
  for (const Px& r : covers) out.push_back({r.x0, height - r.y1, r.x1 - r.x0, r.y1 - r.y0});
  return out;
}

}  // namespace engine::backends
