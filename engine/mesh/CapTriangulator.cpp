#include "engine/mesh/CapTriangulator.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::mesh {

namespace {
using glm::dvec2;

double Cross(const dvec2& a, const dvec2& b, const dvec2& c) {
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

double Area(const std::vector<dvec2>& pts, const std::vector<uint32_t>& loop) {
  double a = 0;
  for (size_t i = 0; i < loop.size(); ++i) {
    const dvec2& p = pts[loop[i]];
    const dvec2& q = pts[loop[(i + 1) % loop.size()]];
    a += p.x * q.y - q.x * p.y;
  }
  return a * 0.5;
}

bool Inside(const std::vector<dvec2>& pts, const std::vector<uint32_t>& loop, const dvec2& p) {
  bool in = false;
  for (size_t i = 0, j = loop.size() - 1; i < loop.size(); j = i++) {
    const dvec2& a = pts[loop[i]];
    const dvec2& b = pts[loop[j]];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

// Proper crossing of segments ab and cd (touching at shared end points does not count).
bool Crosses(const dvec2& a, const dvec2& b, const dvec2& c, const dvec2& d) {
  if (a == c || a == d || b == c || b == d) return false;
  const double d1 = Cross(a, b, c), d2 = Cross(a, b, d), d3 = Cross(c, d, a), d4 = Cross(c, d, b);
  return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

bool SegmentClear(const std::vector<dvec2>& pts, const std::vector<std::vector<uint32_t>>& rings, const dvec2& a,
                  const dvec2& b) {
  for (const auto& ring : rings)
    for (size_t i = 0; i < ring.size(); ++i)
      if (Crosses(a, b, pts[ring[i]], pts[ring[(i + 1) % ring.size()]])) return false;
  return true;
}

// Joins a hole into an outline through a bridge to a visible outline vertex.
void Bridge(const std::vector<dvec2>& pts, std::vector<uint32_t>& outline, const std::vector<uint32_t>& hole,
            const std::vector<std::vector<uint32_t>>& others) {
  size_t h = 0;
  for (size_t i = 1; i < hole.size(); ++i)
    if (pts[hole[i]].x > pts[hole[h]].x) h = i;
  const dvec2 hp = pts[hole[h]];
  size_t best = outline.size();
  double bestDist = std::numeric_limits<double>::infinity();
  std::vector<std::vector<uint32_t>> rings = others;
  rings.push_back(outline);
  rings.push_back(hole);
  for (size_t i = 0; i < outline.size(); ++i) {
    const dvec2 op = pts[outline[i]];
    const double dist = glm::dot(op - hp, op - hp);
    if (dist < bestDist && SegmentClear(pts, rings, hp, op)) {
      bestDist = dist;
      best = i;
    }
  }
  if (best == outline.size()) best = 0;
  std::vector<uint32_t> merged(outline.begin(), outline.begin() + long(best) + 1);
  for (size_t k = 0; k <= hole.size(); ++k) merged.push_back(hole[(h + k) % hole.size()]);
  merged.insert(merged.end(), outline.begin() + long(best), outline.end());
  outline = std::move(merged);
}

bool PointInTriangle(const dvec2& p, const dvec2& a, const dvec2& b, const dvec2& c) {
  return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// Turns smaller than this are rounding: cut points across an earlier cap are collinear, but float
// positions put them about 1e-7 of the cap's size off their line, either way.
double TurnTolerance(const std::vector<dvec2>& pts, const std::vector<uint32_t>& poly) {
  dvec2 lo = pts[poly[0]], hi = lo;
  for (uint32_t i : poly) {
    lo = glm::min(lo, pts[i]);
    hi = glm::max(hi, pts[i]);
  }
  const double size = std::max(hi.x - lo.x, hi.y - lo.y);
  return 1e-6 * size * size;
}

bool Convex(const std::vector<dvec2>& pts, const std::vector<uint32_t>& poly, double eps) {
  const size_t n = poly.size();
  for (size_t i = 0; i < n; ++i)
    if (Cross(pts[poly[(i + n - 1) % n]], pts[poly[i]], pts[poly[(i + 1) % n]]) < -eps) return false;
  return true;
}

// A convex outline (the usual cap) stays convex as ears are cut, and no corner can lie inside an
// ear: every strictly convex corner is one. One walk round a linked ring clips them. Cut points
// across earlier caps make collinear runs; an ear is cut only where at least three strict
// corners remain, so the rest never collapses onto a line.
void ClipConvex(const std::vector<dvec2>& pts, const std::vector<uint32_t>& poly, double eps,
                std::vector<uint32_t>& out) {
  const size_t n = poly.size();
  // Reused between calls: a cut fills hundreds of small polygons.
  thread_local std::vector<uint32_t> prev, next;
  thread_local std::vector<char> strict;
  prev.resize(n);
  next.resize(n);
  strict.assign(n, 0);
  for (size_t i = 0; i < n; ++i) {
    prev[i] = uint32_t((i + n - 1) % n);
    next[i] = uint32_t((i + 1) % n);
  }
  auto strictAt = [&](uint32_t i, uint32_t before, uint32_t after) {
    return Cross(pts[poly[before]], pts[poly[i]], pts[poly[after]]) > eps;
  };
  long corners = 0;
  for (size_t i = 0; i < n; ++i) corners += strict[i] = strictAt(uint32_t(i), prev[i], next[i]);
  size_t left = n, stall = 0;
  uint32_t i = 0;
  bool relaxed = false;               // set after a whole round found nothing safe (points a hair apart)
  std::vector<uint32_t>& tris = out;  // appended in place
  tris.reserve(tris.size() + 3 * n);
  while (left > 3) {
    const uint32_t p = prev[i], q = next[i];
    const bool tip = strict[i] || (relaxed && Cross(pts[poly[p]], pts[poly[i]], pts[poly[q]]) > 0);
    bool cut = false;
    if (tip) {
      const bool pNow = strictAt(p, prev[p], q), qNow = strictAt(q, p, next[q]);
      const long after = corners - strict[i] - strict[p] - strict[q] + pNow + qNow;
      if (after >= 3 || relaxed) {
        tris.insert(tris.end(), {poly[p], poly[i], poly[q]});
        next[p] = q;
        prev[q] = p;
        corners = after;
        strict[p] = pNow;
        strict[q] = qNow;
        --left;
        i = p;
        stall = 0;
        relaxed = false;
        cut = true;
      }
    }
    if (!cut) {
      i = next[i];
      if (++stall > left) {
        if (relaxed) {
          // Not even a sliver turns left (a run flat to rounding): cut the least bad corner, as
          // the general clipper would.
          uint32_t best = i;
          double bestTurn = -std::numeric_limits<double>::infinity();
          for (size_t k = 0, j = i; k < left; ++k, j = next[j]) {
            const double turn = Cross(pts[poly[prev[j]]], pts[poly[j]], pts[poly[next[j]]]);
            if (turn > bestTurn) bestTurn = turn, best = uint32_t(j);
          }
          const uint32_t bp = prev[best], bq = next[best];
          tris.insert(tris.end(), {poly[bp], poly[best], poly[bq]});
          next[bp] = bq;
          prev[bq] = bp;
          corners -= strict[best] + strict[bp] + strict[bq];
          strict[bp] = strictAt(bp, prev[bp], bq);
          strict[bq] = strictAt(bq, bp, next[bq]);
          corners += strict[bp] + strict[bq];
          --left;
          i = bp;
        }
        relaxed = !relaxed;
        stall = 0;
      }
    }
  }
  tris.insert(tris.end(), {poly[prev[i]], poly[i], poly[next[i]]});
}

void EarClip(const std::vector<dvec2>& pts, std::vector<uint32_t> poly, std::vector<uint32_t>& out) {
  if (poly.size() > 3) {
    const double eps = TurnTolerance(pts, poly);
    if (Convex(pts, poly, eps)) return ClipConvex(pts, poly, eps, out);
  }
  while (poly.size() > 3) {
    const size_t n = poly.size();
    size_t ear = n;
    for (size_t i = 0; i < n && ear == n; ++i) {
      const dvec2& a = pts[poly[(i + n - 1) % n]];
      const dvec2& b = pts[poly[i]];
      const dvec2& c = pts[poly[(i + 1) % n]];
      if (Cross(a, b, c) <= 0) continue;
      bool clear = true;
      for (size_t k = 0; k < n && clear; ++k) {
        const dvec2& p = pts[poly[k]];
        if (p == a || p == b || p == c) continue;
        if (PointInTriangle(p, a, b, c)) clear = false;
      }
      if (clear) ear = i;
    }
    // Next best: a convex corner with no point strictly inside (points on its rim are rounding).
    for (size_t i = 0; i < n && ear == n; ++i) {
      const dvec2& a = pts[poly[(i + n - 1) % n]];
      const dvec2& b = pts[poly[i]];
      const dvec2& c = pts[poly[(i + 1) % n]];
      if (Cross(a, b, c) <= 0) continue;
      bool clear = true;
      for (size_t k = 0; k < n && clear; ++k) {
        const dvec2& p = pts[poly[k]];
        if (Cross(a, b, p) > 0 && Cross(b, c, p) > 0 && Cross(c, a, p) > 0) clear = false;
      }
      if (clear) ear = i;
    }
    if (ear == n) {
      // No clean ear (collinear runs or bad input): cut the flattest corner so the loop still closes.
      double bestTurn = -std::numeric_limits<double>::infinity();
      for (size_t i = 0; i < n; ++i) {
        const double turn = Cross(pts[poly[(i + n - 1) % n]], pts[poly[i]], pts[poly[(i + 1) % n]]);
        if (std::abs(turn) < std::abs(bestTurn) || bestTurn == -std::numeric_limits<double>::infinity()) {
          bestTurn = turn;
          ear = i;
        }
      }
    }
    out.insert(out.end(), {poly[(ear + n - 1) % n], poly[ear], poly[(ear + 1) % n]});
    poly.erase(poly.begin() + long(ear));
  }
  if (poly.size() == 3) out.insert(out.end(), {poly[0], poly[1], poly[2]});
}
}  // namespace

std::vector<uint32_t> CapTriangulator::Fill(const std::vector<std::vector<dvec2>>& loops) {
  if (loops.size() == 1) {  // the usual cap: one outline, no holes, filled in place
    const std::vector<dvec2>& loop = loops[0];
    std::vector<uint32_t> out;
    if (loop.size() < 3) return out;
    std::vector<uint32_t> poly(loop.size());
    for (size_t i = 0; i < poly.size(); ++i) poly[i] = uint32_t(i);
    if (Area(loop, poly) > 0) EarClip(loop, std::move(poly), out);
    return out;
  }
  std::vector<dvec2> pts;
  std::vector<std::vector<uint32_t>> outlines, holes;
  std::vector<double> outlineAreas;
  for (const auto& loop : loops) {
    if (loop.size() < 3) continue;
    std::vector<uint32_t> ring;
    for (const dvec2& p : loop) {
      ring.push_back(uint32_t(pts.size()));
      pts.push_back(p);
    }
    const double area = Area(pts, ring);
    if (area > 0) {
      outlines.push_back(std::move(ring));
      outlineAreas.push_back(area);
    } else if (area < 0) {
      holes.push_back(std::move(ring));
    }
  }
  // Each hole goes to the smallest outline that holds it.
  std::vector<std::vector<size_t>> holesOf(outlines.size());
  for (size_t h = 0; h < holes.size(); ++h) {
    size_t owner = outlines.size();
    // Judged by most of its corners: a hole may touch its outline at a point.
    for (size_t o = 0; o < outlines.size(); ++o) {
      size_t inside = 0;
      for (uint32_t i : holes[h]) inside += Inside(pts, outlines[o], pts[i]);
      if (2 * inside > holes[h].size() && (owner == outlines.size() || outlineAreas[o] < outlineAreas[owner]))
        owner = o;
    }
    if (owner < outlines.size()) holesOf[owner].push_back(h);
  }
  std::vector<uint32_t> out;
  for (size_t o = 0; o < outlines.size(); ++o) {
    std::vector<uint32_t> poly = outlines[o];
    auto& mine = holesOf[o];
    // Rightmost holes first, so later bridges can pass through earlier ones' corners.
    std::sort(mine.begin(), mine.end(), [&](size_t a, size_t b) {
      double ma = -1e300, mb = -1e300;
      for (uint32_t i : holes[a]) ma = std::max(ma, pts[i].x);
      for (uint32_t i : holes[b]) mb = std::max(mb, pts[i].x);
      return ma > mb;
    });
    for (size_t k = 0; k < mine.size(); ++k) {
      std::vector<std::vector<uint32_t>> others;
      for (size_t j = k + 1; j < mine.size(); ++j) others.push_back(holes[mine[j]]);
      Bridge(pts, poly, holes[mine[k]], others);
    }
    EarClip(pts, std::move(poly), out);
  }
  return out;
}

std::vector<uint32_t> CapTriangulator::FillConvex(const std::vector<dvec2>& loop) {
  std::vector<uint32_t> out;
  FillConvex(loop, out);
  return out;
}

void CapTriangulator::FillConvex(const std::vector<dvec2>& loop, std::vector<uint32_t>& out) {
  out.clear();
  if (loop.size() < 3) return;
  thread_local std::vector<uint32_t> poly;
  poly.resize(loop.size());
  for (size_t i = 0; i < poly.size(); ++i) poly[i] = uint32_t(i);
  ClipConvex(loop, poly, TurnTolerance(loop, poly), out);
}

}  // namespace engine::mesh
