/*
 * Walks a UI list's runs once, in drawing order, and turns each piece either into a clear or into
 * runs kept for drawing. Clears are held apart from the runs and lose their place among them, so a
 * quad may become one only where no run kept earlier reaches it. The boxes of the kept pieces and
 * the clears made so far carry that knowledge from piece to piece.
 */
#include "engine/backends/UiClearPass.h"

#include <algorithm>
#include <cmath>

namespace engine::backends {
namespace {
// Half steps round up: 0.5 gives 127.5, so 128.
int Unorm(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// The upper edges are exclusive: spans 0..10 and 10..20 do not meet.
bool Meets(const PixelRect& a, const PixelRect& b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1; }

// The piece's quad: one run of two triangles in one colour, corners on the edges of its bounds.
bool PlainQuad(const FlatList& list, const FlatList::Run& r, Vector2& lo, Vector2& hi) {
  // Read lo and hi only after a true result: this return leaves them unset.
  if (r.count != 6) return false;
  const FlatVertex* v = &list.vertices[r.first];
  lo = hi = {v[0].x, v[0].y};
  for (int k = 0; k < 6; ++k) {
    if (v[k].r != v[0].r || v[k].g != v[0].g || v[k].b != v[0].b || v[k].a != v[0].a) return false;
    lo = glm::min(lo, Vector2(v[k].x, v[k].y));
    hi = glm::max(hi, Vector2(v[k].x, v[k].y));
  }
  // Not a kite within it.
  for (int k = 0; k < 6; ++k)
    if ((v[k].x != lo.x && v[k].x != hi.x) || (v[k].y != lo.y && v[k].y != hi.y)) return false;
  return true;
}
}  // namespace

Color UiClearPass::Blended(const Color& src, const Color& under) {
  auto mul = [](int x, int y) {
    // Divides by 255 in whole numbers: 255 * 128 + 128 = 32768, plus its own 128 is 32896, shifted
    // down to 128.
    const int t = x * y + 128;
    return (t + (t >> 8)) >> 8;
  };
  const int a = Unorm(src.a);
  const float s[3] = {src.r, src.g, src.b}, u[3] = {under.r, under.g, under.b};
  float out[3];
  for (int i = 0; i < 3; ++i)
    out[i] = static_cast<float>(std::min(255, mul(Unorm(s[i]), a) + mul(Unorm(u[i]), 255 - a))) / 255.0f;
  return {out[0], out[1], out[2], 1};
}

double UiClearPass::Run(FlatList& list, int width, int height) {
  std::vector<FlatList::Run> kept;
  kept.reserve(list.runs.size());
  std::vector<PixelRect> gathered;  // of the pieces kept, a box a piece, a pixel wider all round
  std::vector<FlatList::Clear>& clears = list.clears;
  auto boxOf = [&](size_t from) {
    float lx = INFINITY, ly = INFINITY, hx = -INFINITY, hy = -INFINITY;
    for (size_t k = from; k < kept.size(); ++k)
      for (size_t i = kept[k].first; i < kept[k].first + kept[k].count; ++i) {
        const FlatVertex& v = list.vertices[i];
        lx = std::min(lx, v.x);
        hx = std::max(hx, v.x);
        ly = std::min(ly, v.y);
        hy = std::max(hy, v.y);
      }
    // A piece without vertices leaves the bounds inverted and adds no box. Edges 10.2 to 20 give
    // 9..21.
    if (lx <= hx)
      gathered.push_back({static_cast<int>(std::floor(lx)) - 1, static_cast<int>(std::floor(ly)) - 1,
                          static_cast<int>(std::ceil(hx)) + 1, static_cast<int>(std::ceil(hy)) + 1});
  };
  // Whether the run at `r` became a clear (or, covering no pixel centre, nothing).
  auto clearInstead = [&](const FlatList::Run& r) {
    Vector2 lo, hi;
    if (r.piece >= list.pieces.size() || !list.pieces[r.piece].plain || !PlainQuad(list, r, lo, hi)) return false;
    const FlatVertex& v = list.vertices[r.first];
    Color c(v.r, v.g, v.b, v.a);
    if (c.a < 1 && clears.empty()) return false;
    // A pixel counts when its centre lies in the quad, the upper edge excluded: 10.5 to 20.4 gives
    // 10..20, so pixels 10 to 19.
    const PixelRect box{static_cast<int>(std::ceil(lo.x - 0.5f)), static_cast<int>(std::ceil(lo.y - 0.5f)),
                        static_cast<int>(std::ceil(hi.x - 0.5f)), static_cast<int>(std::ceil(hi.y - 0.5f))};
    const auto touched = [&] {
      return std::any_of(gathered.begin(), gathered.end(), [&](const PixelRect& g) { return Meets(g, box); });
    };
    if (c.a < 1) {
      // Searched from the newest, as later clears overwrite earlier ones. Reaching past that clear
      // would need more than one blended colour.
      const auto under =
          std::find_if(clears.rbegin(), clears.rend(), [&](const FlatList::Clear& u) { return Meets(u.box, box); });
      if (under == clears.rend() || box.x0 < under->box.x0 || box.y0 < under->box.y0 || box.x1 > under->box.x1 ||
          box.y1 > under->box.y1 || touched())
        return false;
      c = Blended(c, under->color);
    } else if (box.x0 <= 0 && box.y0 <= 0 && box.x1 >= width && box.y1 >= height) {
      // Over the whole screen it hides all that came before: that is dropped.
      kept.clear();
      gathered.clear();
      clears.clear();
    } else if (touched()) {
      return false;
    }
    // An empty box adds no clear, yet the run still goes, as it would colour no pixel.
    if (box.x1 > box.x0 && box.y1 > box.y0) clears.push_back({box, c, r.piece});
    return true;
  };
  for (size_t i = 0; i < list.runs.size();) {
    // A piece of several runs is kept whole.
    size_t end = i + 1;
    while (end < list.runs.size() && list.runs[end].piece == list.runs[i].piece) ++end;
    if (end != i + 1 || !clearInstead(list.runs[i])) {
      const size_t from = kept.size();
      kept.insert(kept.end(), list.runs.begin() + static_cast<std::ptrdiff_t>(i),
                  list.runs.begin() + static_cast<std::ptrdiff_t>(end));
      boxOf(from);
    }
    i = end;
  }
  list.runs.swap(kept);
  // Overlapping clears each count in full, and boxes are not cut to the screen.
  double pixels = 0;
  for (const FlatList::Clear& c : clears)
    pixels += static_cast<double>(c.box.x1 - c.box.x0) * static_cast<double>(c.box.y1 - c.box.y0);
  return pixels;
}

}  // namespace engine::backends
