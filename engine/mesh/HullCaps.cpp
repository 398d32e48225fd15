#include "engine/mesh/HullCaps.h"

#include <algorithm>
#include <cmath>

#include "engine/mesh/CapTriangulator.h"

namespace engine::mesh::cutter {

namespace {

void SortEdges(const std::vector<Edge>& raw, size_t keys, std::vector<uint32_t>& cursor, CapEdgeList& out) {
  out.start.assign(keys + 1, 0);
  for (const Edge& e : raw) ++out.start[e.first + 1];
  for (size_t k = 1; k <= keys; ++k) out.start[k] += out.start[k - 1];
  cursor.assign(out.start.begin(), out.start.end() - 1);
  out.edges.resize(raw.size());
  for (const Edge& e : raw) out.edges[cursor[e.first]++] = e;
  for (size_t k = 0; k < keys; ++k)  // a key starts one edge, rarely a few
    for (uint32_t i = out.start[k] + 1; i < out.start[k + 1]; ++i)
      for (uint32_t j = i; j > out.start[k] && out.edges[j].second < out.edges[j - 1].second; --j)
        std::swap(out.edges[j], out.edges[j - 1]);
}

// The piece's open on-plane boundary, as cap edges running against it: edges walked both ways
// are interior (a crease or a face in the plane) and cancel.
void CapEdges(const Piece& piece, size_t keys, CapScratch& s, CapEdgeList& out) {
  s.net.Reset(piece.planeEdges.size());
  s.count.clear();
  s.pairs.clear();
  for (const Edge& e : piece.planeEdges) {
    if (e.first == e.second) continue;
    bool added = false;
    const uint32_t i = s.net.Find(PairKey(e.first, e.second), uint32_t(s.count.size()), added);
    if (added) {
      s.count.push_back(0);
      s.pairs.push_back(e.first < e.second ? e : Edge{e.second, e.first});
    }
    s.count[i] += e.first < e.second ? 1 : -1;
  }
  s.raw.clear();
  for (size_t i = 0; i < s.count.size(); ++i) {
    const auto [lo, hi] = s.pairs[i];
    for (int k = 0; k < s.count[i]; ++k) s.raw.emplace_back(hi, lo);
    for (int k = 0; k < -s.count[i]; ++k) s.raw.emplace_back(lo, hi);
  }
  SortEdges(s.raw, keys, s.cursor, out);
}

// Triangles closing the loops of the cap edges, facing `capNormal` (indices are cap keys), into
// `tris`.
void CapTriangles(const CapEdgeList& list, const Splitter& sp, CapScratch& s, const dvec3& capNormal, dvec3& u,
                  dvec3& v, std::vector<uint32_t>& tris) {
  const std::vector<Edge>& next = list.edges;
  // 2D frame (u, v) with u x v = capNormal, so outlines run counter-clockwise.
  const dvec3 helper = std::abs(capNormal.x) < 0.9 ? dvec3(1, 0, 0) : dvec3(0, 1, 0);
  u = glm::normalize(glm::cross(helper, capNormal));
  v = glm::cross(capNormal, u);
  auto flatOf = [&](uint32_t k) {
    const dvec3 p(sp.capPositions[k]);
    return glm::dvec2(glm::dot(p, u), glm::dot(p, v));
  };
  std::vector<char>& used = s.used;
  used.assign(next.size(), 0);
  size_t left = next.size();
  // Where loops touch at a point, the sharpest left turn keeps each loop simple.
  auto take = [&](uint32_t from, uint32_t prev) -> size_t {
    const size_t lo = list.start[from], hi = list.start[from + 1];
    size_t best = next.size(), count = 0;
    for (size_t i = lo; i < hi; ++i)
      if (!used[i]) {
        ++count;
        if (best == next.size()) best = i;
      }
    if (count > 1) {
      const glm::dvec2 here = flatOf(from), in = here - flatOf(prev);
      double bestTurn = -10;
      for (size_t i = lo; i < hi; ++i) {
        if (used[i]) continue;
        const glm::dvec2 out = flatOf(next[i].second) - here;
        const double turn = std::atan2(in.x * out.y - in.y * out.x, glm::dot(in, out));
        if (turn > bestTurn) {
          bestTurn = turn;
          best = i;
        }
      }
    }
    return best;
  };
  std::vector<std::vector<glm::dvec2>> flat;
  std::vector<uint32_t>& keys = s.keys;
  std::vector<uint32_t>& loop = s.loop;
  keys.clear();
  size_t cursor = 0;
  while (left > 0) {
    while (used[cursor]) ++cursor;
    const uint32_t start = next[cursor].first;
    loop.assign(1, start);
    uint32_t prev = start, at = next[cursor].second;
    used[cursor] = 1;
    --left;
    bool closed = false;
    while (true) {
      if (at == start) {
        closed = true;
        break;
      }
      loop.push_back(at);
      const size_t step = take(at, prev);
      if (step == next.size()) break;
      prev = at;
      at = next[step].second;
      used[step] = 1;
      --left;
    }
    if (!closed || loop.size() < 3) continue;
    std::vector<glm::dvec2> ring;
    ring.reserve(loop.size());
    for (uint32_t k : loop) {
      ring.push_back(flatOf(k));
      keys.push_back(k);
    }
    flat.push_back(std::move(ring));
  }
  s.loops = flat.size();
  tris = CapTriangulator::Fill(flat);
  for (uint32_t& t : tris) t = keys[t];
}

// Adds cap triangles (by cap key) to the piece, with vertices of their own facing `capNormal`.
void AddCap(Piece& piece, const Splitter& sp, CapScratch& s, const std::vector<uint32_t>& tris, bool reversed,
            const dvec3& capNormal, const dvec3& u, const dvec3& v, const UvMapper* uvs, const ColorMapper* colors) {
  const Vector3 normal(capNormal);
  std::vector<uint32_t>& vertexOf = s.vertexOf;
  vertexOf.assign(sp.capPositions.size(), IndexTable::kNone);
  uint32_t corner[3] = {0, 0, 0};
  // A cap of one loop is a face of the piece: the next cut splits it as one polygon.
  const bool isFace = s.loops == 1 && !tris.empty();
  const uint32_t face = isFace ? uint32_t(piece.faces.count()) : Hull::Faces::kNone;
  for (size_t i = 0; i < tris.size(); ++i) {
    const uint32_t k = tris[reversed ? i - i % 3 + (2 - i % 3) : i];
    uint32_t& slot = vertexOf[k];
    if (slot == IndexTable::kNone) {
      const Vector3 p = sp.capPositions[k];
      slot =
          piece.AddVertex(p, normal, uvs ? uvs->Map(p, normal) : Vector2(glm::dot(dvec3(p), u), glm::dot(dvec3(p), v)),
                          colors ? colors->Map(p, normal) : Color::White());
    }
    corner[i % 3] = slot;
    if (i % 3 == 2) piece.AddTriangle(corner[0], corner[1], corner[2], face);
  }
  if (!isFace) return;
  s.corners.clear();
  for (size_t i = 0; i < s.keys.size(); ++i)
    s.corners.push_back(vertexOf[s.keys[reversed ? s.keys.size() - 1 - i : i]]);
  if (std::find(s.corners.begin(), s.corners.end(), IndexTable::kNone) == s.corners.end()) {
    piece.AddFace(capNormal, s.corners.data(), s.corners.size());
  } else {
    for (size_t t = piece.faceOf.size() - tris.size() / 3; t < piece.faceOf.size(); ++t)
      piece.faceOf[t] = Hull::Faces::kNone;
  }
}
}  // namespace

// Closes both pieces. Their caps are usually one polygon seen from its two sides: it is then
// triangulated once.
void CapBoth(Piece& above, Piece& below, const Splitter& sp, CapScratch& s, const UvMapper* uvs,
             const ColorMapper* colors) {
  const size_t keys = sp.capPositions.size();
  CapEdges(below, keys, s, s.below);
  CapEdges(above, keys, s, s.above);
  dvec3 u, v;
  CapTriangles(s.below, sp, s, sp.n_, u, v, s.belowTris);
  AddCap(below, sp, s, s.belowTris, false, sp.n_, u, v, uvs, colors);
  s.raw.clear();
  for (const Edge& e : s.below.edges) s.raw.emplace_back(e.second, e.first);
  SortEdges(s.raw, keys, s.cursor, s.flipped);
  if (s.flipped.edges == s.above.edges) {
    // Same frame as the separate triangulation would use: u flips with the normal, v stays.
    AddCap(above, sp, s, s.belowTris, true, -sp.n_, -u, v, uvs, colors);
    return;
  }
  dvec3 ua, va;
  CapTriangles(s.above, sp, s, -sp.n_, ua, va, s.aboveTris);
  AddCap(above, sp, s, s.aboveTris, false, -sp.n_, ua, va, uvs, colors);
}

}  // namespace engine::mesh::cutter
