#include "engine/mesh/Hull.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <unordered_map>

#include "engine/mesh/CapTriangulator.h"

namespace engine::mesh {

namespace {
using glm::dvec3;

// Positions are welded bit for bit, so seams (split normals or uvs) still share cut points.
struct PosKey {
  uint32_t x, y, z;
  bool operator==(const PosKey&) const = default;
};
struct PosHash {
  size_t operator()(const PosKey& k) const { return (size_t(k.x) * 73856093u) ^ (size_t(k.y) * 19349663u) ^ k.z; }
};
PosKey KeyOf(Vector3 v) {
  v += Vector3(0.0f);  // -0 and +0 weld together
  PosKey k;
  std::memcpy(&k.x, &v.x, 4);
  std::memcpy(&k.y, &v.y, 4);
  std::memcpy(&k.z, &v.z, 4);
  return k;
}

uint64_t PairKey(uint32_t a, uint32_t b) { return (uint64_t(std::min(a, b)) << 32) | std::max(a, b); }

// A point of a cut polygon: an original vertex, or the cut of the edge from vertex i to j.
struct Point {
  uint32_t i, j;
  bool cut;
  bool onPlane;
};

// One output piece under construction.
struct Piece {
  MeshData mesh;
  std::unordered_map<uint32_t, uint32_t> original;
  std::unordered_map<uint64_t, uint32_t> cuts;            // keyed by the (ordered) vertex pair
  std::vector<std::pair<uint64_t, uint64_t>> planeEdges;  // on-plane polygon edges, by cap key
};

class Splitter {
 public:
  Splitter(const MeshData& m, const Vector3& point, const Vector3& normal) : m_(m) {
    n_ = glm::normalize(dvec3(normal));
    const size_t count = m.vertices.size();
    posId_.resize(count);
    dist_.resize(count);
    side_.resize(count);
    std::unordered_map<PosKey, uint32_t, PosHash> ids;
    Vector3 lo(0), hi(0);
    m.boundsOf(lo, hi);
    const double eps = 1e-6 * std::max(1.0, double(glm::length(hi - lo)));
    for (size_t i = 0; i < count; ++i) {
      auto [it, added] = ids.try_emplace(KeyOf(m.vertices[i]), uint32_t(ids.size()));
      posId_[i] = it->second;
      dist_[i] = glm::dot(dvec3(m.vertices[i]) - dvec3(point), n_);
      if (added) sideOfPos_.push_back(dist_[i] > eps ? 1 : dist_[i] < -eps ? -1 : 0);
    }
    for (size_t i = 0; i < count; ++i) side_[i] = sideOfPos_[posId_[i]];
    SnapNearCuts();
  }

  // A cut point that rounds onto a corner would make a zero-length edge: such corners count as
  // lying in the plane. (Cut points that round onto each other are merged where polygons are
  // emitted.)
  void SnapNearCuts() {
    const auto& tri = m_.triangles;
    for (int pass = 0; pass < 8; ++pass) {
      bool changed = false;
      auto snap = [&](uint32_t v) {
        sideOfPos_[posId_[v]] = 0;
        changed = true;
      };
      for (size_t t = 0; t + 2 < tri.size(); t += 3) {
        for (int k = 0; k < 3; ++k) {
          const uint32_t a = tri[t + size_t(k)], b = tri[t + size_t(k + 1) % 3];
          if (Side(a) * Side(b) >= 0) continue;
          const Vector3 x = CutPosition(a, b);
          if (x == m_.vertices[a])
            snap(a);
          else if (x == m_.vertices[b])
            snap(b);
        }
      }
      for (size_t i = 0; i < side_.size(); ++i) side_[i] = sideOfPos_[posId_[i]];
      if (!changed) break;
    }
  }
  int Side(uint32_t v) const { return sideOfPos_[posId_[v]]; }

  void Run(Piece& above, Piece& below) {
    const auto& tri = m_.triangles;
    for (size_t t = 0; t + 2 < tri.size(); t += 3) {
      const uint32_t v[3] = {tri[t], tri[t + 1], tri[t + 2]};
      const int s[3] = {side_[v[0]], side_[v[1]], side_[v[2]]};
      if (s[0] == 0 && s[1] == 0 && s[2] == 0) {
        // A face lying in the plane closes the piece it faces away from.
        const dvec3 a(m_.vertices[v[0]]), b(m_.vertices[v[1]]), c(m_.vertices[v[2]]);
        Piece& owner = glm::dot(glm::cross(b - a, c - a), n_) > 0 ? below : above;
        std::vector<Point> poly;
        for (uint32_t k : v) poly.push_back({k, k, false, true});
        Emit(owner, poly);
        continue;
      }
      std::vector<Point> up, down;
      for (int k = 0; k < 3; ++k) {
        const uint32_t a = v[k], b = v[(k + 1) % 3];
        const int sa = side_[a], sb = side_[b];
        if (sa >= 0) up.push_back({a, a, false, sa == 0});
        if (sa <= 0) down.push_back({a, a, false, sa == 0});
        if (sa * sb < 0) {
          up.push_back({a, b, true, true});
          down.push_back({a, b, true, true});
        }
      }
      if (up.size() >= 3) Emit(above, up);
      if (down.size() >= 3) Emit(below, down);
    }
  }

  // Cap point position: bit-identical for every triangle that shares the cut edge.
  Vector3 CutPosition(uint32_t a, uint32_t b, double* tFromA = nullptr) const {
    const bool swap = posId_[a] > posId_[b];
    const uint32_t p = swap ? b : a, q = swap ? a : b;
    const double t = dist_[p] / (dist_[p] - dist_[q]);
    const dvec3 x = dvec3(m_.vertices[p]) + (dvec3(m_.vertices[q]) - dvec3(m_.vertices[p])) * t;
    if (tFromA) *tFromA = swap ? 1 - t : t;
    return Vector3(x);
  }

  Vector3 PositionOf(const Point& p) const { return p.cut ? CutPosition(p.i, p.j) : m_.vertices[p.i]; }

  // Cap points are keyed by position, so cut points that round together become one.
  uint64_t CapKey(const Vector3& position) {
    auto [it, added] = capIds_.try_emplace(KeyOf(position), uint64_t(capIds_.size()));
    if (added) capPositions.emplace(it->second, position);
    return it->second;
  }

  std::unordered_map<uint64_t, Vector3> capPositions;
  dvec3 n_;

 private:
  uint32_t VertexOf(Piece& piece, const Point& p) {
    if (!p.cut) {
      auto [it, added] = piece.original.try_emplace(p.i, uint32_t(piece.mesh.vertices.size()));
      if (added) Copy(piece.mesh, p.i, p.i, 0);
      return it->second;
    }
    auto [it, added] = piece.cuts.try_emplace(PairKey(p.i, p.j), uint32_t(piece.mesh.vertices.size()));
    if (added) {
      double t = 0;
      const Vector3 x = CutPosition(p.i, p.j, &t);
      Copy(piece.mesh, p.i, p.j, float(t));
      piece.mesh.vertices.back() = x;
    }
    return it->second;
  }

  void Copy(MeshData& out, uint32_t a, uint32_t b, float t) {
    out.vertices.push_back(glm::mix(m_.vertices[a], m_.vertices[b], t));
    Vector3 n = m_.normals.size() == m_.vertices.size() ? glm::mix(m_.normals[a], m_.normals[b], t) : Vector3(0);
    if (glm::length(n) > 0) n = glm::normalize(n);
    out.normals.push_back(n);
    out.uvs.push_back(m_.uvs.size() == m_.vertices.size() ? glm::mix(m_.uvs[a], m_.uvs[b], t) : Vector2(0));
    out.colors.push_back(m_.colors.size() == m_.vertices.size() ? Color::Lerp(m_.colors[a], m_.colors[b], t)
                                                                : Color::White());
  }

  void Emit(Piece& piece, const std::vector<Point>& input) {
    // Drop points that land on their neighbour: they would make zero-length edges.
    std::vector<Point> poly;
    std::vector<Vector3> at;
    for (const Point& p : input) {
      const Vector3 x = PositionOf(p);
      if (!at.empty() && KeyOf(x) == KeyOf(at.back())) continue;
      poly.push_back(p);
      at.push_back(x);
    }
    while (poly.size() > 1 && KeyOf(at.front()) == KeyOf(at.back())) {
      poly.pop_back();
      at.pop_back();
    }
    if (poly.size() < 3) return;
    std::vector<uint32_t> idx;
    for (const Point& p : poly) idx.push_back(VertexOf(piece, p));
    for (size_t k = 1; k + 1 < idx.size(); ++k)
      piece.mesh.triangles.insert(piece.mesh.triangles.end(), {idx[0], idx[k], idx[k + 1]});
    for (size_t k = 0; k < poly.size(); ++k) {
      const size_t l = (k + 1) % poly.size();
      if (poly[k].onPlane && poly[l].onPlane) piece.planeEdges.emplace_back(CapKey(at[k]), CapKey(at[l]));
    }
  }

  const MeshData& m_;
  std::vector<uint32_t> posId_;
  std::vector<double> dist_;
  std::vector<int> side_;
  std::vector<int> sideOfPos_;
  std::unordered_map<PosKey, uint64_t, PosHash> capIds_;
};

// Closes the piece's open on-plane boundary with caps facing `capNormal`.
void Cap(Piece& piece, const Splitter& sp, const dvec3& capNormal, const UvMapper* uvs, const ColorMapper* colors) {
  // Edges walked both ways are interior (a crease or a face in the plane): they cancel.
  std::map<std::pair<uint64_t, uint64_t>, int> count;
  for (const auto& e : piece.planeEdges) ++count[e];
  std::multimap<uint64_t, uint64_t> next;  // cap edges run against the piece's boundary
  for (const auto& [e, c] : count) {
    const auto rev = count.find({e.second, e.first});
    const int left = c - (rev == count.end() ? 0 : rev->second);
    for (int k = 0; k < left; ++k) next.emplace(e.second, e.first);
  }
  // 2D frame (u, v) with u x v = capNormal, so outlines run counter-clockwise.
  const dvec3 helper = std::abs(capNormal.x) < 0.9 ? dvec3(1, 0, 0) : dvec3(0, 1, 0);
  const dvec3 u = glm::normalize(glm::cross(helper, capNormal));
  const dvec3 v = glm::cross(capNormal, u);
  auto flatOf = [&](uint64_t k) {
    const dvec3 p(sp.capPositions.at(k));
    return glm::dvec2(glm::dot(p, u), glm::dot(p, v));
  };
  // Where loops touch at a point, the sharpest left turn keeps each loop simple.
  auto take = [&](uint64_t from, uint64_t prev) {
    auto [lo, hi] = next.equal_range(from);
    auto best = lo;
    if (std::next(lo) != hi) {
      const glm::dvec2 here = flatOf(from), in = here - flatOf(prev);
      double bestTurn = -10;
      for (auto it = lo; it != hi; ++it) {
        const glm::dvec2 out = flatOf(it->second) - here;
        const double turn = std::atan2(in.x * out.y - in.y * out.x, glm::dot(in, out));
        if (turn > bestTurn) {
          bestTurn = turn;
          best = it;
        }
      }
    }
    return best;
  };
  std::vector<std::vector<uint64_t>> loops;
  while (!next.empty()) {
    auto it = next.begin();
    const uint64_t start = it->first;
    std::vector<uint64_t> loop{start};
    uint64_t prev = start, at = it->second;
    next.erase(it);
    bool closed = false;
    while (true) {
      if (at == start) {
        closed = true;
        break;
      }
      loop.push_back(at);
      if (next.find(at) == next.end()) break;
      auto step = take(at, prev);
      prev = at;
      at = step->second;
      next.erase(step);
    }
    if (closed && loop.size() >= 3) loops.push_back(std::move(loop));
  }
  if (loops.empty()) return;

  std::vector<std::vector<glm::dvec2>> flat;
  std::vector<uint64_t> keys;
  for (const auto& loop : loops) {
    std::vector<glm::dvec2> ring;
    for (uint64_t k : loop) {
      ring.push_back(flatOf(k));
      keys.push_back(k);
    }
    flat.push_back(std::move(ring));
  }
  const std::vector<uint32_t> tris = CapTriangulator::Fill(flat);
  MeshData& m = piece.mesh;
  std::unordered_map<uint64_t, uint32_t> capVertex;
  const Vector3 normal(capNormal);
  for (uint32_t t : tris) {
    const uint64_t k = keys[t];
    auto [it, added] = capVertex.try_emplace(k, uint32_t(m.vertices.size()));
    if (added) {
      const Vector3 p = sp.capPositions.at(k);
      m.vertices.push_back(p);
      m.normals.push_back(normal);
      m.uvs.push_back(uvs ? uvs->Map(p, normal) : Vector2(glm::dot(dvec3(p), u), glm::dot(dvec3(p), v)));
      m.colors.push_back(colors ? colors->Map(p, normal) : Color::White());
    }
    m.triangles.push_back(it->second);
  }
}
}  // namespace

Hull::Hull(MeshData mesh) : mesh_(std::move(mesh)) {
  const size_t n = mesh_.vertices.size();
  mesh_.triangles.resize(mesh_.triangles.size() / 3 * 3);
  for (uint32_t i : mesh_.triangles)
    if (i >= n) {
      mesh_.triangles.clear();
      break;
    }
  if (mesh_.normals.size() != n) mesh_.normals.assign(n, Vector3(0));
  if (mesh_.uvs.size() != n) mesh_.uvs.assign(n, Vector2(0));
  if (mesh_.colors.size() != n) mesh_.colors.assign(n, Color::White());
}

Hull::Halves Hull::Split(const Vector3& point, const Vector3& normal, bool fill, const UvMapper* uvs,
                         const ColorMapper* colors) const {
  Halves out;
  if (IsEmpty() || !(glm::length(normal) > 0)) {
    out.above = *this;
    return out;
  }
  Splitter sp(mesh_, point, normal);
  Piece above, below;
  sp.Run(above, below);
  if (fill && !above.mesh.empty() && !below.mesh.empty()) {
    Cap(above, sp, -sp.n_, uvs, colors);
    Cap(below, sp, sp.n_, uvs, colors);
  }
  out.above = Hull(std::move(above.mesh));
  out.below = Hull(std::move(below.mesh));
  return out;
}

}  // namespace engine::mesh
