#include "engine/mesh/HullFaces.h"

#include <algorithm>

#include "engine/mesh/CutScratch.h"

namespace engine::mesh::cutter {

using glm::dvec3;

Hull::Faces FinishFaces(Piece& piece, const std::vector<uint32_t>& dead) {
  Hull::Faces faces = std::move(piece.faces);
  if (faces.count() == 0) return faces;
  if (dead.empty()) {
    faces.of = std::move(piece.faceOf);
    return faces;
  }
  std::vector<uint32_t> id(faces.count(), 0);
  for (uint32_t d : dead) id[d] = Hull::Faces::kNone;
  Hull::Faces out;
  for (size_t f = 0; f < faces.count(); ++f) {
    if (id[f] == Hull::Faces::kNone) continue;
    id[f] = uint32_t(out.count());
    out.loops.insert(out.loops.end(), faces.loops.begin() + faces.start[f], faces.loops.begin() + faces.start[f + 1]);
    out.start.push_back(uint32_t(out.loops.size()));
    out.normals.push_back(faces.normals[f]);
  }
  out.of = std::move(piece.faceOf);
  for (uint32_t& f : out.of)
    if (f != Hull::Faces::kNone) f = id[f];
  if (out.count() == 0) out.of.clear();
  return out;
}

namespace {

// A face's outline from its half-edges in s.edges into s.loop, false unless it is one simple
// loop. An edge walked both ways is inner; the ways each undirected edge was walked are kept in
// an open-addressing table sized to the face, so no sort is needed. s.nextOf (per vertex, all
// none) is left so.
bool Outline(Scratch& s) {
  EdgeWays& ways = s.ways;
  ways.Reset(s.edges.size());
  for (const uint64_t e : s.edges) ways.Add(e >> 1, uint8_t(1u << (e & 1)));
  std::vector<std::pair<uint32_t, uint32_t>>& boundary = s.boundary;
  boundary.clear();
  for (const uint64_t e : s.edges) {
    const uint64_t key = e >> 1;
    if (ways.Of(key) == 3) continue;
    const uint32_t lo = uint32_t(key >> 32), hi = uint32_t(key);
    boundary.push_back(e & 1 ? std::make_pair(hi, lo) : std::make_pair(lo, hi));
  }
  if (boundary.size() < 3) return false;
  // Chained by their start corners, from the lowest; a corner starting two edges is not simple.
  std::vector<uint32_t>& nextOf = s.nextOf;
  auto walk = [&] {
    uint32_t at = boundary[0].first;
    for (const auto& [a, b] : boundary) {
      if (nextOf[a] != IndexTable::kNone) return false;  // corners touching: not simple
      nextOf[a] = b;
      at = std::min(at, a);
    }
    s.loop.clear();
    do {
      s.loop.push_back(at);
      if (nextOf[at] == IndexTable::kNone || s.loop.size() > boundary.size()) return false;
      at = nextOf[at];
    } while (at != s.loop[0]);
    return s.loop.size() == boundary.size();  // else holes or several pieces
  };
  const bool simple = walk();
  for (const auto& edge : boundary) nextOf[edge.first] = IndexTable::kNone;
  return simple;
}
}  // namespace

// The mesh's flat faces (connected triangles whose corners share one normal) that are one
// simple polygon each. Found once, where a hull is made from a mesh; cuts carry them on.
Hull::Faces FindFaces(const MeshData& m) {
  Hull::Faces faces;
  const auto& tri = m.triangles;
  const auto& nrm = m.normals;
  const size_t count = m.vertices.size(), triangles = tri.size() / 3;
  std::vector<uint32_t> root(count);
  for (uint32_t i = 0; i < count; ++i) root[i] = i;
  auto find = [&](uint32_t i) {
    while (root[i] != i) i = root[i] = root[root[i]];
    return i;
  };
  std::vector<uint32_t> flat;
  for (uint32_t t = 0; t < triangles; ++t) {
    const uint32_t a = tri[3 * t], b = tri[3 * t + 1], c = tri[3 * t + 2];
    if (!(nrm[a] == nrm[b] && nrm[a] == nrm[c] && glm::dot(nrm[a], nrm[a]) > 0.25f)) continue;
    root[find(b)] = find(a);
    root[find(c)] = find(a);
    flat.push_back(t);
  }
  if (flat.empty()) return faces;
  // Grouped by root, triangles in order within each.
  std::stable_sort(flat.begin(), flat.end(),
                   [&](uint32_t x, uint32_t y) { return find(tri[3 * x]) < find(tri[3 * y]); });
  Scratch& s = ScratchOfThread();
  s.nextOf.assign(count, IndexTable::kNone);
  faces.of.assign(triangles, Hull::Faces::kNone);
  for (size_t i = 0; i < flat.size();) {
    size_t j = i;
    const uint32_t group = find(tri[3 * flat[i]]);
    while (j < flat.size() && find(tri[3 * flat[j]]) == group) ++j;
    s.edges.clear();
    dvec3 normal(0);
    for (size_t k = i; k < j; ++k) {
      const uint32_t* v = &tri[3 * size_t(flat[k])];
      for (int e = 0; e < 3; ++e) {
        const uint32_t a = v[e], b = v[(e + 1) % 3];
        // Undirected key, its direction in the low bit (indices stay below 2^31).
        s.edges.push_back((PairKey(a, b) << 1) | uint64_t(a > b));
      }
      const dvec3 a(m.vertices[v[0]]), b(m.vertices[v[1]]), c(m.vertices[v[2]]);
      normal += glm::cross(b - a, c - a);
    }
    if (glm::length(normal) > 0 && Outline(s)) {
      const uint32_t id = uint32_t(faces.count());
      faces.loops.insert(faces.loops.end(), s.loop.begin(), s.loop.end());
      faces.start.push_back(uint32_t(faces.loops.size()));
      faces.normals.push_back(glm::normalize(normal));
      for (size_t k = i; k < j; ++k) faces.of[flat[k]] = id;
    }
    i = j;
  }
  if (faces.count() == 0) faces.of.clear();
  return faces;
}

}  // namespace engine::mesh::cutter
