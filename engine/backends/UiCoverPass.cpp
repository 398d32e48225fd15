#include "engine/backends/UiCoverPass.h"

#include <algorithm>
#include <cmath>

namespace engine::backends {
namespace {
struct Box {
  Vector2 lo, hi;
};

// Adds the piece [lo, hi] of the rectangle quad at `quad`, [qlo, qhi] (uvs and colour taken from it).
void Piece(const FlatList& list, std::vector<FlatVertex>& out, size_t quad, const Vector2& qlo, const Vector2& qhi,
           const Vector2& lo, const Vector2& hi) {
  // The uvs across the rectangle, from its corners (the picture is uniform: any would do).
  Vector2 uv[4], l, h;
  list.Rectangle(quad, l, h, &uv);
  auto at = [&](float x, float y) {
    const float s = (x - qlo.x) / (qhi.x - qlo.x), t = (y - qlo.y) / (qhi.y - qlo.y);
    const Vector2 w = glm::mix(glm::mix(uv[0], uv[1], s), glm::mix(uv[2], uv[3], s), t);
    FlatVertex v = list.vertices[quad];
    v.x = x;
    v.y = y;
    v.u = w.x;
    v.v = w.y;
    return v;
  };
  const FlatVertex a = at(lo.x, lo.y), b = at(hi.x, lo.y), c = at(hi.x, hi.y), d = at(lo.x, hi.y);
  out.insert(out.end(), {a, b, c, a, c, d});
}
}  // namespace

bool UiCoverPass::Covers(const FlatList& list, size_t i, const std::shared_ptr<Texture>& picture,
                         TextureOpacity& opacity, PixelRect& px) {
  for (size_t k = i; k < i + 6; ++k)
    if (list.vertices[k].a < 1) return false;
  Vector2 lo, hi, uv[4];
  if (!list.Rectangle(i, lo, hi, &uv)) return false;
  // Upright in the picture too: u follows x alone and v follows y alone.
  if (uv[0].x != uv[2].x || uv[1].x != uv[3].x || uv[0].y != uv[1].y || uv[2].y != uv[3].y) return false;
  // The whole pixels inside it: a pixel it only partly covers keeps some of what lies beneath
  // (at the edge of a picture's soft border, or where a driver rounds).
  px = {static_cast<int>(std::ceil(lo.x)), static_cast<int>(std::ceil(lo.y)), static_cast<int>(std::floor(hi.x)),
        static_cast<int>(std::floor(hi.y))};
  if (px.x1 <= px.x0 || px.y1 <= px.y0) return false;
  if (!picture) return true;
  auto at = [&](float x, float a, float b, float l, float h) { return a + (b - a) * (x - l) / (h - l); };
  const float u0 = at(static_cast<float>(px.x0), uv[0].x, uv[1].x, lo.x, hi.x);
  const float u1 = at(static_cast<float>(px.x1), uv[0].x, uv[1].x, lo.x, hi.x);
  const float v0 = at(static_cast<float>(px.y0), uv[0].y, uv[2].y, lo.y, hi.y);
  const float v1 = at(static_cast<float>(px.y1), uv[0].y, uv[2].y, lo.y, hi.y);
  const float scale = std::max(std::fabs(uv[1].x - uv[0].x) * static_cast<float>(picture->width()) / (hi.x - lo.x),
                               std::fabs(uv[2].y - uv[0].y) * static_cast<float>(picture->height()) / (hi.y - lo.y));
  return opacity.SolidWithin(picture, {std::min(u0, u1), std::min(v0, v1)}, {std::max(u0, u1), std::max(v0, v1)},
                             scale);
}

size_t UiCoverPass::Run(FlatList& list, TextureOpacity& opacity, int width, int height) {
  list.covers.clear();
  std::vector<Covering> covers;
  std::vector<FlatList::Run> runs;
  runs.reserve(list.runs.size());
  size_t clear = 0;  // the next of list.clears
  auto clearsUpTo = [&](size_t piece) {
    for (; clear < list.clears.size() && list.clears[clear].piece <= piece; ++clear) {
      const PixelRect& b = list.clears[clear].box;
      const PixelRect px{std::max(b.x0, 0), std::max(b.y0, 0), std::min(b.x1, width), std::min(b.y1, height)};
      if (px.x1 > px.x0 && px.y1 > px.y0) list.covers.push_back(px);
    }
  };
  for (const FlatList::Run& r : list.runs) {
    clearsUpTo(r.piece);
    const size_t end = r.first + r.count;
    const FlatList::Piece* p = r.piece < list.pieces.size() ? &list.pieces[r.piece] : nullptr;
    if (!p || p->own < r.first || p->own >= end) {
      runs.push_back(r);
      continue;
    }
    // Solid wherever it is drawn, a covering quad is a run of its own marked opaque.
    const bool split = !r.opaque && !r.mask;
    size_t at = r.first;
    for (size_t i = p->own; i + 6 <= end; i += 6) {
      PixelRect px{};
      if (!Covers(list, i, p->picture, opacity, px)) continue;
      covers.push_back({px, i});
      list.covers.push_back(px);
      if (!split) continue;
      if (i > at) runs.push_back({r.texture, false, false, r.uniform, at, i - at, r.piece});
      runs.push_back({r.texture, false, true, r.uniform, i, 6, r.piece});
      at = i + 6;
    }
    if (at < end) runs.push_back({r.texture, r.mask, r.opaque, r.uniform, at, end - at, r.piece});
  }
  clearsUpTo(SIZE_MAX);
  list.runs.swap(runs);
  return covers.empty() ? 0 : Hide(list, covers);
}

size_t UiCoverPass::Hide(FlatList& list, const std::vector<Covering>& covers) {
  const std::vector<FlatVertex>& v = list.vertices;
  // Whether the pixels a triangle can touch lie within a cover gathered after it.
  auto under = [&](float lx, float ly, float hx, float hy, size_t end) {
    for (const Covering& c : covers)
      if (c.from >= end && std::floor(lx) >= static_cast<float>(c.pixels.x0) &&
          std::ceil(hx) <= static_cast<float>(c.pixels.x1) && std::floor(ly) >= static_cast<float>(c.pixels.y0) &&
          std::ceil(hy) <= static_cast<float>(c.pixels.y1))
        return true;
    return false;
  };
  size_t hidden = 0;
  std::vector<FlatVertex> out;
  out.reserve(v.size());
  std::vector<Box> pieces, cut;
  for (FlatList::Run& r : list.runs) {
    const size_t first = r.first, end = first + r.count;
    r.first = out.size();
    for (size_t i = first; i < end;) {
      if (i + 3 > end) {
        out.insert(out.end(), v.begin() + static_cast<std::ptrdiff_t>(i), v.begin() + static_cast<std::ptrdiff_t>(end));
        break;
      }
      Vector2 lo, hi;
      // A quad of one colour on a uniform picture: every pixel of it the same, so the pieces
      // around a later cover draw what it drew there.
      bool one = r.uniform && !r.mask && i + 6 <= end && list.Rectangle(i, lo, hi);
      for (size_t k = i + 1; one && k < i + 6; ++k)
        one = v[k].r == v[i].r && v[k].g == v[i].g && v[k].b == v[i].b && v[k].a == v[i].a;
      if (one) {
        pieces.assign(1, {lo, hi});
        for (const Covering& c : covers) {
          if (c.from < i + 6) continue;
          const Vector2 clo(static_cast<float>(c.pixels.x0), static_cast<float>(c.pixels.y0));
          const Vector2 chi(static_cast<float>(c.pixels.x1), static_cast<float>(c.pixels.y1));
          cut.clear();
          for (const Box& p : pieces) {
            if (!(clo.x < p.hi.x && p.lo.x < chi.x && clo.y < p.hi.y && p.lo.y < chi.y)) {
              cut.push_back(p);
              continue;
            }
            // Below, above, then left and right of the cover within the rows between.
            const float y0 = std::max(p.lo.y, clo.y), y1 = std::min(p.hi.y, chi.y);
            if (p.lo.y < clo.y) cut.push_back({p.lo, {p.hi.x, clo.y}});
            if (chi.y < p.hi.y) cut.push_back({{p.lo.x, chi.y}, p.hi});
            if (p.lo.x < clo.x) cut.push_back({{p.lo.x, y0}, {clo.x, y1}});
            if (chi.x < p.hi.x) cut.push_back({{chi.x, y0}, {p.hi.x, y1}});
          }
          pieces.swap(cut);
          if (pieces.size() > kMostPieces) break;
        }
        if (pieces.size() <= kMostPieces && !(pieces.size() == 1 && pieces[0].lo == lo && pieces[0].hi == hi)) {
          for (const Box& p : pieces) Piece(list, out, i, lo, hi, p.lo, p.hi);
          hidden += 6;  // the cut quad's pieces counted as new
          i += 6;
          continue;
        }
      }
      const FlatVertex &a = v[i], &b = v[i + 1], &c = v[i + 2];
      if (under(std::min({a.x, b.x, c.x}), std::min({a.y, b.y, c.y}), std::max({a.x, b.x, c.x}),
                std::max({a.y, b.y, c.y}), i + 3))
        hidden += 3;
      else
        out.insert(out.end(), {a, b, c});
      i += 3;
    }
    r.count = out.size() - r.first;
  }
  list.vertices.swap(out);
  return hidden;
}

}  // namespace engine::backends
