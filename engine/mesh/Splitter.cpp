#include "engine/mesh/Splitter.h"

#include <algorithm>

namespace engine::mesh::cutter {

using glm::dvec3;

Splitter::Splitter(const MeshData& m, const Hull::Faces& faces, const Vector3& lo, const Vector3& hi,
                   const Vector3& point, const Vector3& normal, bool clean, Scratch& s)
    : s_(s),
      skip_(s.skip),
      fate_(s.fate),
      flat2_(s.flat2),
      m_(m),
      clean_(clean),
      f_(faces),
      posId_(s.posId),
      dist_(s.dist),
      side_(s.side),
      sideOfPos_(s.sideOfPos),
      capIds_(s.capIds),
      cutOf_(s.cutOf),
      cutPoints_(s.cutPoints),
      capOfPos_(s.capOfPos),
      capPositions(s.capPositions) {
  n_ = glm::normalize(dvec3(normal));
  const size_t count = m.vertices.size();
  posId_.resize(count);
  dist_.resize(count);
  side_.resize(count);
  sideOfPos_.clear();
  capPositions.clear();
  s.ids.Reset(count);
  capIds_.Reset(64);
  const double eps = 1e-6 * std::max(1.0, double(glm::length(hi - lo)));
  for (size_t i = 0; i < count; ++i) {
    bool added = false;
    posId_[i] = s.ids.Id(m.vertices[i], added);
    dist_[i] = glm::dot(dvec3(m.vertices[i]) - dvec3(point), n_);
    if (added) sideOfPos_.push_back(dist_[i] > eps ? 1 : dist_[i] < -eps ? -1 : 0);
    side_[i] = sideOfPos_[posId_[i]];
  }
  cutOf_.Reset(64);
  cutPoints_.clear();
  capOfPos_.assign(sideOfPos_.size(), IndexTable::kNone);
  SnapNearCuts();
}

// A cut point that rounds onto a corner would make a zero-length edge: such corners count as
// lying in the plane. (Cut points that round onto each other are merged where polygons are
// emitted.)
void Splitter::SnapNearCuts() {
  const auto& tri = m_.triangles;
  for (int pass = 0; pass < 8; ++pass) {
    bool changed = false;
    auto snap = [&](uint32_t v) {
      sideOfPos_[posId_[v]] = 0;
      changed = true;
    };
    for (size_t t = 0; t + 2 < tri.size(); t += 3) {
      const uint32_t v[3] = {tri[t], tri[t + 1], tri[t + 2]};
      const int s0 = Side(v[0]), s1 = Side(v[1]), s2 = Side(v[2]);
      if (s0 * s1 >= 0 && s1 * s2 >= 0 && s2 * s0 >= 0) continue;  // no edge crosses
      for (int k = 0; k < 3; ++k) {
        const uint32_t a = v[k], b = v[k == 2 ? 0 : k + 1];
        if (Side(a) * Side(b) >= 0) continue;
        const Vector3 x = cutPoints_[CutOf(a, b)].x;
        if (x == m_.vertices[a])
          snap(a);
        else if (x == m_.vertices[b])
          snap(b);
      }
    }
    if (!changed) break;
    for (size_t i = 0; i < side_.size(); ++i) side_[i] = sideOfPos_[posId_[i]];
  }
}

void Splitter::Run(Piece& above, Piece& below) {
  const auto& tri = m_.triangles;
  skip_.assign(tri.size() / 3, 0);
  SplitFaces(above, below);
  const bool hasFaces = !f_.of.empty();
  for (size_t t = 0; t + 2 < tri.size(); t += 3) {
    if (skip_[t / 3]) continue;
    const uint32_t face = hasFaces ? f_.of[t / 3] : Hull::Faces::kNone;
    const uint32_t v[3] = {tri[t], tri[t + 1], tri[t + 2]};
    const int s[3] = {side_[v[0]], side_[v[1]], side_[v[2]]};
    if (s[0] == 0 && s[1] == 0 && s[2] == 0) {
      Break(face);
      // A face lying in the plane closes the piece it faces away from.
      const dvec3 a(m_.vertices[v[0]]), b(m_.vertices[v[1]]), c(m_.vertices[v[2]]);
      Piece& owner = glm::dot(glm::cross(b - a, c - a), n_) > 0 ? below : above;
      Point poly[4];
      for (int k = 0; k < 3; ++k) poly[k] = {v[k], v[k], false, true};
      Emit(owner, poly, 3);
      continue;
    }
    if (s[0] >= 0 && s[1] >= 0 && s[2] >= 0 && s[0] + s[1] + s[2] > 1) {
      Whole(above, v, face);  // at most one corner on the plane: no edge of it can lie there
      continue;
    }
    if (s[0] <= 0 && s[1] <= 0 && s[2] <= 0 && s[0] + s[1] + s[2] < -1) {
      Whole(below, v, face);
      continue;
    }
    Break(face);
    Point up[4], down[4];
    int nu = 0, nd = 0;
    for (int k = 0; k < 3; ++k) {
      const uint32_t a = v[k], b = v[(k + 1) % 3];
      const int sa = side_[a], sb = side_[b];
      if (sa >= 0) up[nu++] = {a, a, false, sa == 0};
      if (sa <= 0) down[nd++] = {a, a, false, sa == 0};
      if (sa * sb < 0) {
        const uint32_t c = CutOf(a, b);
        up[nu++] = {a, b, true, true, c};
        down[nd++] = {a, b, true, true, c};
      }
    }
    if (nu >= 3) Emit(above, up, nu);
    if (nd >= 3) Emit(below, down, nd);
  }
  Carry(above, kWholeAbove);
  Carry(below, kWholeBelow);
}

// The cut point of the edge a-b: computed from the corner of lower position id, so it is
// bit-identical for every triangle that shares the edge.
uint32_t Splitter::CutOf(uint32_t a, uint32_t b) {
  const uint32_t pa = posId_[a], pb = posId_[b];
  bool added = false;
  const uint32_t index = cutOf_.Find(PairKey(pa, pb), uint32_t(cutPoints_.size()), added);
  if (added) {
    const uint32_t p = pa < pb ? a : b, q = pa < pb ? b : a;
    const double t = dist_[p] / (dist_[p] - dist_[q]);
    const dvec3 x = dvec3(m_.vertices[p]) + (dvec3(m_.vertices[q]) - dvec3(m_.vertices[p])) * t;
    CutPoint c{Vector3(x), {}, t, IndexTable::kNone, PairKey(a, b), {IndexTable::kNone, IndexTable::kNone}};
    c.key = KeyOf(c.x);
    cutPoints_.push_back(c);
  }
  return index;
}

uint32_t Splitter::CapKeyOf(const Point& p) {
  uint32_t& slot = p.cut ? cutPoints_[p.c].cap : capOfPos_[posId_[p.i]];
  if (slot == IndexTable::kNone) slot = CapKey(PositionOf(p));
  return slot;
}

// Cap points are keyed by position, so cut points that round together become one.
uint32_t Splitter::CapKey(const Vector3& position) {
  bool added = false;
  const uint32_t id = capIds_.Id(position, added);
  if (added) capPositions.push_back(position);
  return id;
}

// A triangle wholly on one side, with at most one corner on the plane.
void Splitter::Whole(Piece& piece, const uint32_t v[3], uint32_t face) {
  // Corners at one position make no triangle (as in Emit); a clean mesh has none.
  if (!clean_ && (posId_[v[0]] == posId_[v[1]] || posId_[v[1]] == posId_[v[2]] || posId_[v[0]] == posId_[v[2]])) {
    Break(face);
    return;
  }
  uint32_t idx[3];
  for (int k = 0; k < 3; ++k) idx[k] = Original(piece, v[k]);
  piece.whole.push_back(piece.triangleCount());
  if (face != Hull::Faces::kNone) {
    const uint8_t mine = piece.index == 0 ? kWholeAbove : kWholeBelow;
    uint8_t& fate = fate_[face];
    fate = fate == kUntouched || fate == mine ? mine : uint8_t(kBroken);
    face |= Piece::kParent;
  }
  piece.AddTriangle(idx[0], idx[1], idx[2], face);
}

uint32_t Splitter::VertexOf(Piece& piece, const Point& p) {
  if (!p.cut) return Original(piece, p.i);
  CutPoint& c = cutPoints_[p.c];
  const uint64_t pair = PairKey(p.i, p.j);
  bool added = false;
  uint32_t index = 0;
  if (pair == c.pair) {
    uint32_t& slot = c.vertex[piece.index];
    added = slot == IndexTable::kNone;
    if (added) slot = piece.vertexCount;
    index = slot;
  } else {
    index = piece.cuts.Find(pair, piece.vertexCount, added);
  }
  if (added) {
    const double t = posId_[p.i] < posId_[p.j] ? c.t : 1 - c.t;
    Mix(piece, p.i, p.j, float(t), c.x);
  }
  return index;
}

// A vertex between corners a and b (the hull's arrays are always full), at `x`.
void Splitter::Mix(Piece& piece, uint32_t a, uint32_t b, float t, const Vector3& x) {
  Vector3 n = glm::mix(m_.normals[a], m_.normals[b], t);
  if (glm::length(n) > 0) n = glm::normalize(n);
  piece.AddVertex(x, n, glm::mix(m_.uvs[a], m_.uvs[b], t), Color::Lerp(m_.colors[a], m_.colors[b], t));
}

void Splitter::Emit(Piece& piece, const Point* input, int count) {
  // Drop points that land on their neighbour: they would make zero-length edges.
  Point poly[4];
  PosKey keys[4];
  int n = 0;
  for (int k = 0; k < count; ++k) {
    const PosKey& key = KeyAt(input[k]);
    if (n > 0 && key == keys[n - 1]) continue;
    poly[n] = input[k];
    keys[n] = key;
    ++n;
  }
  while (n > 1 && keys[0] == keys[n - 1]) --n;
  if (n < 3) return;
  uint32_t idx[4];
  for (int k = 0; k < n; ++k) idx[k] = VertexOf(piece, poly[k]);
  for (int k = 1; k + 1 < n; ++k) piece.AddTriangle(idx[0], idx[k], idx[k + 1]);
  for (int k = 0; k < n; ++k) {
    const int l = (k + 1) % n;
    if (poly[k].onPlane && poly[l].onPlane) piece.planeEdges.emplace_back(CapKeyOf(poly[k]), CapKeyOf(poly[l]));
  }
}

}  // namespace engine::mesh::cutter
