#include "engine/physics/ConvexHull.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/physics/HullBuilder.h"

namespace engine::physics {

namespace {
using glm::dvec3;

using quickhull::Builder;
using quickhull::Face;
using quickhull::kNone;

// The edge of `f` that runs from a to b, or -1.
int EdgeOf(const Face& f, uint32_t a, uint32_t b) {
  for (int k = 0; k < 3; ++k)
    if (f.v[k] == a && f.v[(k + 1) % 3] == b) return k;
  return -1;
}

// A triangle's least height (twice its area seen along `n`, negative when it faces away, over
// its longest edge) and that edge. A triangle's plane, taken from its own float corners, tilts
// by their rounding over its least height.
struct Shape {
  double height = 0, longest = 0;
  bool thin() const { return !(height > 0.2 * longest); }
};
Shape ShapeOf(const dvec3& a, const dvec3& b, const dvec3& c, const dvec3& n) {
  const double area2 = glm::dot(glm::cross(b - a, c - a), n);
  const double longest = std::sqrt(std::max({glm::dot(b - a, b - a), glm::dot(c - b, c - b), glm::dot(a - c, a - c)}));
  return {longest > 0 ? area2 / longest : 0, longest};
}

// The faces of a facet tile a flat polygon in whatever way the hull grew, slivers included, and
// a sliver's own plane may stand far off its facet's. Within each facet, the edge between a thin
// face and its neighbour is flipped while that raises the lesser of their least heights and
// dents the surface by at most `flat`. Every flip raises the faces' sorted heights, so the
// flipping ends; corners, facets and planes stay as they are.
void ReshapeFacets(const std::vector<dvec3>& p, const std::vector<exact::Plane>& planes,
                   const std::vector<uint32_t>& facet, const std::vector<uint32_t>& alive, double flat,
                   std::vector<Face>& faces) {
  thread_local std::vector<Shape> shape;
  thread_local std::vector<char> queued;
  thread_local std::vector<uint32_t> work;
  shape.resize(faces.size());
  queued.assign(faces.size(), 0);
  work.clear();
  const auto measure = [&](uint32_t f) {
    const Face& face = faces[f];
    shape[f] = ShapeOf(p[face.v[0]], p[face.v[1]], p[face.v[2]], planes[facet[f]].n);
  };
  for (auto it = alive.rbegin(); it != alive.rend(); ++it) {
    const Face& f = faces[*it];
    const uint32_t k = facet[*it];
    if (k == kNone || (facet[f.nb[0]] != k && facet[f.nb[1]] != k && facet[f.nb[2]] != k)) continue;
    measure(*it);
    if (shape[*it].thin()) work.push_back(*it), queued[*it] = 1;
  }
  // Rounding could in principle trade two faces back and forth; no real hull comes near this.
  size_t budget = 16 * alive.size();
  while (!work.empty() && budget > 0) {
    const uint32_t t = work.back();
    work.pop_back();
    queued[t] = 0;
    const dvec3& n = planes[facet[t]].n;
    for (int e = 0; e < 3; ++e) {
      Face& f = faces[t];
      const uint32_t u = f.nb[e];
      if (facet[u] != facet[t]) continue;
      Face& o = faces[u];
      const uint32_t a = f.v[e], b = f.v[(e + 1) % 3], c = f.v[(e + 2) % 3];
      const int j = EdgeOf(o, b, a);
      if (j < 0) continue;
      const uint32_t d = o.v[(j + 2) % 3];
      const double before = std::min(shape[t].height, shape[u].height);
      const Shape adc = ShapeOf(p[a], p[d], p[c], n), dbc = ShapeOf(p[d], p[b], p[c], n);
      if (!(std::min(adc.height, dbc.height) > std::max(before * (1 + 1e-9), 0.0))) continue;
      // Where the four corners bend (a thin strip merged into a facet within the tolerance),
      // one diagonal is a ridge and the other a dent: a pair on a ridge stays, one on a dent
      // flips onto the ridge.
      const double bend = -glm::dot(glm::cross(p[b] - p[a], p[c] - p[a]), p[d] - p[a]);
      if (!(bend <= flat * glm::length(glm::cross(p[d] - p[a], p[c] - p[a])) &&
            bend <= flat * glm::length(glm::cross(p[b] - p[d], p[c] - p[d]))))
        continue;
      // a b c and b a d become a d c and d b c; the outer faces across a-d and b-c change owner.
      const uint32_t nbc = f.nb[(e + 1) % 3], nca = f.nb[(e + 2) % 3];
      const uint32_t nad = o.nb[(j + 1) % 3], ndb = o.nb[(j + 2) % 3];
      f.v[0] = a, f.v[1] = d, f.v[2] = c;
      f.nb[0] = nad, f.nb[1] = u, f.nb[2] = nca;
      o.v[0] = d, o.v[1] = b, o.v[2] = c;
      o.nb[0] = ndb, o.nb[1] = nbc, o.nb[2] = t;
      if (const int k = EdgeOf(faces[nad], d, a); k >= 0) faces[nad].nb[k] = t;
      if (const int k = EdgeOf(faces[nbc], c, b); k >= 0) faces[nbc].nb[k] = u;
      shape[t] = adc;
      shape[u] = dbc;
      // Thin faces next to the two changed ones have new partners to try.
      for (uint32_t g : {t, u, nad, nbc, nca, ndb})
        if (!queued[g] && facet[g] == facet[t] && shape[g].thin()) {
          queued[g] = 1;
          work.push_back(g);
        }
      --budget;
      break;  // this face changed: its edges are looked at again when it comes up
    }
  }
}
// The greatest n . q over the corners, summed as glm::dot sums (every facet asks it of every
// corner, so it runs two corners at a time where it can; max is exact in any order).
double Farthest(const dvec3& n, const std::vector<double>& x, const std::vector<double>& y,
                const std::vector<double>& z) {
  const size_t count = x.size();
  double d = -std::numeric_limits<double>::infinity();
  size_t i = 0;
#if defined(__SSE2__)
  const __m128d nx = _mm_set1_pd(n.x), ny = _mm_set1_pd(n.y), nz = _mm_set1_pd(n.z);
  __m128d top = _mm_set1_pd(d);
  for (; i + 2 <= count; i += 2) {
    const __m128d dot = _mm_add_pd(_mm_add_pd(_mm_mul_pd(nx, _mm_loadu_pd(&x[i])), _mm_mul_pd(ny, _mm_loadu_pd(&y[i]))),
                                   _mm_mul_pd(nz, _mm_loadu_pd(&z[i])));
    top = _mm_max_pd(dot, top);
  }
  alignas(16) double lanes[2];
  _mm_store_pd(lanes, top);
  d = std::max(lanes[0], lanes[1]);
#endif
  for (; i < count; ++i) d = std::max(d, n.x * x[i] + n.y * y[i] + n.z * z[i]);
  return d;
}
}  // namespace

std::vector<Vector3> WeldPositions(const std::vector<Vector3>& points) {
  size_t cap = 16;
  while (cap < points.size() * 2) cap *= 2;
  thread_local std::vector<uint32_t> table;  // reused: every piece of a cut welds its points
  table.assign(cap, kNone);
  std::vector<Vector3> out(points.size());
  size_t count = 0;
  for (const Vector3& v : points) {
    const Vector3 key = v + Vector3(0.0f);
    uint32_t bits[3];
    std::memcpy(bits, &key, sizeof bits);
    uint64_t h = (uint64_t(bits[0]) * 0x9E3779B97F4A7C15ull) ^ (uint64_t(bits[1]) * 0xC2B2AE3D27D4EB4Full) ^ bits[2];
    h ^= h >> 29;
    size_t i = size_t(h) & (cap - 1);
    for (;; i = (i + 1) & (cap - 1)) {
      if (table[i] == kNone) {
        table[i] = uint32_t(count);
        out[count++] = v;
        break;
      }
      if (out[table[i]] + Vector3(0.0f) == key) break;
    }
  }
  out.resize(count);
  return out;
}

ConvexHull ConvexHull::Compute(const std::vector<Vector3>& points) {
  ConvexHull hull;
  if (points.size() < 4) return hull;
  // A mesh repeats a position for each normal and uv it carries. Repeats can never be chosen
  // over their first copy, so the hull is built on first copies alone.
  const std::vector<Vector3> unique = WeldPositions(points);
  dvec3 lo(unique[0]), hi(unique[0]);
  std::vector<dvec3> p;
  p.reserve(unique.size());
  for (const Vector3& v : unique) {
    p.emplace_back(v);
    lo = glm::min(lo, p.back());
    hi = glm::max(hi, p.back());
  }
  // Float input: its rounding is about 1e-7 of the coordinates' size.
  const double size = std::max({glm::length(hi - lo), glm::length(lo), glm::length(hi), 1e-30});
  double eps = 1e-6 * size;
  std::vector<Face>* built = nullptr;
  for (int attempt = 0;; ++attempt) {
    Builder builder(p, eps);
    if (builder.Run()) {
      built = &builder.faces();
      break;
    }
    // Flat, or rounding broke the horizon: a coarser tolerance, then no hull.
    if (attempt == 2) return hull;
    eps *= 10;
  }

  std::vector<Face>& faces = *built;

  // Corner points in first-use order (the simulation's shape keeps them in this order).
  thread_local std::vector<uint32_t> corner, slot, alive, facet, group;
  thread_local std::vector<dvec3> cornerAt;
  thread_local std::vector<double> cornerX, cornerY, cornerZ;  // cornerAt by axis, for Farthest
  thread_local std::vector<char> grouped;
  corner.assign(p.size(), kNone);
  slot.assign(faces.size(), kNone);
  alive.clear();
  cornerAt.clear();
  for (uint32_t f = 0; f < faces.size(); ++f) {
    if (!faces[f].alive) continue;
    slot[f] = uint32_t(alive.size());
    alive.push_back(f);
    for (uint32_t v : faces[f].v) {
      if (corner[v] != kNone) continue;
      corner[v] = uint32_t(hull.vertices.size());
      hull.vertices.push_back(unique[v]);
      cornerAt.push_back(p[v]);
    }
  }

  cornerX.clear();
  cornerY.clear();
  cornerZ.clear();
  for (const dvec3& q : cornerAt) {
    cornerX.push_back(q.x);
    cornerY.push_back(q.y);
    cornerZ.push_back(q.z);
  }

  // Facets: edge-connected faces lying in one plane (within the tolerance) give one plane.
  facet.assign(faces.size(), kNone);  // by face: its plane, once it has one
  grouped.assign(alive.size(), 0);
  const double tol = 4 * eps;
  for (uint32_t k = 0; k < alive.size(); ++k) {
    if (grouped[k]) continue;
    const Face& seed = faces[alive[k]];
    group.assign(1, k);
    grouped[k] = 1;
    dvec3 areaNormal(0);
    for (size_t g = 0; g < group.size(); ++g) {
      const Face& f = faces[alive[group[g]]];
      areaNormal += glm::cross(p[f.v[1]] - p[f.v[0]], p[f.v[2]] - p[f.v[0]]);
      if (seed.n == dvec3(0)) continue;
      for (uint32_t nb : f.nb) {
        const uint32_t other = slot[nb];
        if (other == kNone || grouped[other]) continue;
        const Face& o = faces[nb];
        bool flat = glm::dot(o.n, seed.n) > 0;
        for (uint32_t v : o.v) flat = flat && std::abs(glm::dot(seed.n, p[v]) - seed.d) <= tol;
        if (!flat) continue;
        grouped[other] = 1;
        group.push_back(other);
      }
    }
    const double len = glm::length(areaNormal);
    if (!(len > 0)) continue;
    const dvec3 n = areaNormal / len;
    // The plane rests on the farthest corner, so the whole hull is inside every plane.
    const double d = Farthest(n, cornerX, cornerY, cornerZ);
    for (uint32_t g : group) facet[alive[g]] = uint32_t(hull.planes.size());
    hull.planes.push_back({n, d});
  }

  ReshapeFacets(p, hull.planes, facet, alive, eps, faces);
  hull.triangles.reserve(3 * alive.size());
  for (uint32_t f : alive)
    for (uint32_t v : faces[f].v) hull.triangles.push_back(corner[v]);
  if (hull.planes.size() < 4) hull = ConvexHull{};
  return hull;
}

double ConvexHull::Volume() const {
  double v = 0;
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    const glm::dvec3 a(vertices[triangles[i]]), b(vertices[triangles[i + 1]]), c(vertices[triangles[i + 2]]);
    v += glm::dot(a, glm::cross(b, c)) / 6.0;
  }
  return v;
}

}  // namespace engine::physics
