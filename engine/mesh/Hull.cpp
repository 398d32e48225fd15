#include "engine/mesh/Hull.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <tuple>
#include <utility>

#include "engine/mesh/CapTriangulator.h"

namespace engine::mesh {

namespace {
using glm::dvec3;

// Positions are welded bit for bit, so seams (split normals or uvs) still share cut points.
struct PosKey {
  uint32_t x, y, z;
  bool operator==(const PosKey&) const = default;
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

// Slots of an open-addressing table for n keys: a power of two, at most half full.
size_t TableCapacity(size_t n) {
  size_t cap = 16;
  while (cap < n * 2) cap *= 2;
  return cap;
}

// Open-addressing map from a 64-bit key to an index, cleared without freeing its storage, so a
// run of cuts allocates nothing once its tables have grown.
class IndexTable {
 public:
  static constexpr uint32_t kNone = ~0u;
  void Reset(size_t expected) {
    const size_t cap = TableCapacity(expected);
    if (keys_.size() < cap) {
      keys_.resize(cap);
      values_.resize(cap);
      used_.resize(cap);
    }
    mask_ = cap - 1;
    std::fill(used_.begin(), used_.begin() + long(cap), uint8_t(0));
    count_ = 0;
  }
  // The slot's value, inserting `value` when the key is new (`added` tells).
  uint32_t& Find(uint64_t key, uint32_t value, bool& added) {
    if (count_ * 2 >= mask_ + 1) Grow();
    size_t i = Mix(key) & mask_;
    while (used_[i]) {
      if (keys_[i] == key) {
        added = false;
        return values_[i];
      }
      i = (i + 1) & mask_;
    }
    used_[i] = 1;
    keys_[i] = key;
    values_[i] = value;
    ++count_;
    added = true;
    return values_[i];
  }
  size_t size() const { return count_; }

 private:
  static size_t Mix(uint64_t k) {
    k ^= k >> 33;
    k *= 0xff51afd7ed558ccdull;
    k ^= k >> 33;
    return size_t(k);
  }
  void Grow() {
    std::vector<uint64_t> keys;
    std::vector<uint32_t> values;
    for (size_t i = 0; i <= mask_; ++i)
      if (used_[i]) {
        keys.push_back(keys_[i]);
        values.push_back(values_[i]);
      }
    const size_t cap = (mask_ + 1) * 2;
    keys_.assign(cap, 0);
    values_.assign(cap, 0);
    used_.assign(cap, 0);
    mask_ = cap - 1;
    count_ = 0;
    bool added = false;
    for (size_t i = 0; i < keys.size(); ++i) Find(keys[i], values[i], added);
  }
  std::vector<uint64_t> keys_;
  std::vector<uint32_t> values_;
  std::vector<uint8_t> used_;
  size_t mask_ = 0;
  size_t count_ = 0;
};

uint64_t PosBits(const PosKey& k) { return (uint64_t(k.x) * 0x9E3779B97F4A7C15ull) ^ (uint64_t(k.y) << 21) ^ k.z; }

// Exact position keys: the 96 bits do not fit a table key, so positions get ids through a hash
// of the bits checked against the stored position.
class PositionIds {
 public:
  void Reset(size_t expected) {
    table_.Reset(expected);
    keys_.clear();
  }
  uint32_t Id(const Vector3& v, bool& added) {
    const PosKey k = KeyOf(v);
    uint64_t h = PosBits(k);
    while (true) {
      uint32_t& slot = table_.Find(h, uint32_t(keys_.size()), added);
      if (added) {
        keys_.push_back(k);
        return slot;
      }
      if (keys_[slot] == k) return slot;
      h = h * 0x2545F4914F6CDD1Dull + 1;  // a different position under the same hash: probe on
    }
  }
  size_t size() const { return keys_.size(); }
  const PosKey& KeyOfId(uint32_t id) const { return keys_[id]; }

 private:
  IndexTable table_;
  std::vector<PosKey> keys_;
};

// The directions an undirected edge was walked in (bit 0 low to high corner, bit 1 back), for
// one face at a time: cleared without freeing its storage.
class EdgeWays {
 public:
  void Reset(size_t edges) {
    const size_t cap = TableCapacity(edges);
    if (keys_.size() < cap) {
      keys_.resize(cap);
      ways_.resize(cap);
    }
    mask_ = cap - 1;
    std::fill(ways_.begin(), ways_.begin() + long(cap), uint8_t(0));
  }
  void Add(uint64_t key, uint8_t way) {
    const size_t i = Slot(key);
    keys_[i] = key;  // claimed: a claimed slot always has a way set
    ways_[i] |= way;
  }
  uint8_t Of(uint64_t key) const { return ways_[Slot(key)]; }

 private:
  size_t Slot(uint64_t key) const {
    size_t i = size_t((key ^ (key >> 29)) * 0x9E3779B97F4A7C15ull >> 20) & mask_;
    while (ways_[i] && keys_[i] != key) i = (i + 1) & mask_;
    return i;
  }
  std::vector<uint64_t> keys_;
  std::vector<uint8_t> ways_;
  size_t mask_ = 0;
};

// A point of a cut polygon: an original vertex, or the cut of the edge from vertex i to j.
struct Point {
  uint32_t i, j;
  bool cut;
  bool onPlane;
  uint32_t c = 0;  // the cut point's index when `cut`
};

// Where the plane crosses an edge, found once per pair of positions: every triangle and every
// vertex pair on that edge shares it (seams split attributes, not positions).
struct CutPoint {
  Vector3 x;
  PosKey key;
  double t;            // from the corner with the lower position id
  uint32_t cap;        // cap key, or none until asked
  uint64_t pair;       // the first vertex pair asked for it...
  uint32_t vertex[2];  // ...and its vertex in each piece (others go through the piece's table)
};

using Edge = std::pair<uint32_t, uint32_t>;

// Cap edges sorted by start and end key, and where each start key's edges begin (cap keys are
// dense, so a counting sort orders them).
struct CapEdgeList {
  std::vector<Edge> edges;
  std::vector<uint32_t> start;  // edges from key k: [start[k], start[k + 1])
};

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

// Working storage of the caps.
struct CapScratch {
  IndexTable net;  // undirected edge to its slot in count, pairs
  std::vector<int> count;
  std::vector<Edge> pairs, raw;
  std::vector<uint32_t> cursor;
  CapEdgeList below, above, flipped;
  std::vector<char> used;
  std::vector<uint32_t> keys, loop, vertexOf, belowTris, aboveTris, corners;
  size_t loops = 0;  // in keys, from the last CapTriangles
};

// One output piece under construction.
struct Piece {
  int index = 0;  // 0 above, 1 below
  MeshData mesh;
  std::vector<uint32_t> original;                         // output vertex of each input vertex
  IndexTable cuts;                                        // keyed by the (ordered) vertex pair
  std::vector<std::pair<uint32_t, uint32_t>> planeEdges;  // on-plane polygon edges, by cap key
  std::vector<uint32_t> whole;                            // triangles copied as they were, ascending
  // Flat faces of the piece (their `of` unused: faceOf runs beside the triangles instead). A
  // parent face copied whole is kParent | its index until Carry renumbers it.
  Hull::Faces faces;
  std::vector<uint32_t> faceOf;
  std::vector<uint32_t> carried;  // piece face of each parent face copied whole
  static constexpr uint32_t kParent = 1u << 31;

  // Triangles are sized ahead and written in place; Finish trims them to what was written.
  uint32_t vertexCount = 0, indexCount = 0;

  // Sized from the mesh cut: its vertices, triangles and faces.
  void Reset(size_t vertices, size_t triangles, size_t faceCount, size_t faceCorners) {
    mesh = MeshData{};
    const size_t n = vertices + vertices / 2 + 8;
    mesh.vertices.reserve(n);
    mesh.normals.reserve(n);
    mesh.uvs.reserve(n);
    mesh.colors.reserve(n);
    mesh.triangles.resize(triangles * 4 + 12);
    vertexCount = indexCount = 0;
    original.assign(vertices, IndexTable::kNone);
    cuts.Reset(64);
    planeEdges.clear();
    whole.clear();
    faces = Hull::Faces{};
    faces.loops.reserve(faceCorners + 64);
    faces.start.reserve(faceCount + 8);
    faces.normals.reserve(faceCount + 8);
    faceOf.clear();
    faceOf.reserve(triangles + triangles / 2);
  }
  // A new face of the piece (its index) with the given corners (piece vertices).
  uint32_t AddFace(const dvec3& normal, const uint32_t* corners, size_t n) {
    faces.loops.insert(faces.loops.end(), corners, corners + n);
    faces.start.push_back(uint32_t(faces.loops.size()));
    faces.normals.push_back(normal);
    return uint32_t(faces.normals.size() - 1);
  }
  // A new vertex (its index), its attributes appended.
  uint32_t AddVertex(const Vector3& position, const Vector3& normal, const Vector2& uv, const Color& colour) {
    mesh.vertices.push_back(position);
    mesh.normals.push_back(normal);
    mesh.uvs.push_back(uv);
    mesh.colors.push_back(colour);
    return vertexCount++;
  }
  void AddTriangle(uint32_t a, uint32_t b, uint32_t c, uint32_t face = Hull::Faces::kNone) {
    faceOf.push_back(face);
    if (indexCount + 3 > mesh.triangles.size()) mesh.triangles.resize(mesh.triangles.size() * 2 + 3);
    uint32_t* t = mesh.triangles.data() + indexCount;
    t[0] = a;
    t[1] = b;
    t[2] = c;
    indexCount += 3;
  }
  uint32_t triangleCount() const { return indexCount / 3; }
  void Finish() { mesh.triangles.resize(indexCount); }
};

// Working storage of a cut, kept between cuts on the same thread.
struct Scratch {
  std::vector<uint32_t> posId;
  std::vector<double> dist;
  std::vector<int> side;
  std::vector<int> sideOfPos;
  PositionIds ids;
  PositionIds capIds;
  IndexTable cutOf;  // by position pair, into cutPoints
  std::vector<CutPoint> cutPoints;
  std::vector<uint32_t> capOfPos;  // cap key of each position on the plane, once asked
  std::vector<Vector3> capPositions;
  std::vector<uint32_t> drop, deadFaces;
  Piece above, below;
  // The flat faces and their polygons.
  std::vector<char> skip;
  std::vector<uint8_t> fate;  // of each face of the mesh cut (see Splitter::Run)
  std::vector<uint64_t> edges;
  std::vector<std::pair<uint32_t, uint32_t>> boundary;
  std::vector<uint32_t> nextOf;  // per mesh vertex, reset after each face
  EdgeWays ways;
  std::vector<uint32_t> loop;
  std::vector<glm::dvec2> flat2, ring;
  std::vector<Point> up, down, poly;
  std::vector<uint32_t> idx, tris;
  CapScratch caps;
};

Scratch& ScratchOfThread() {
  thread_local Scratch scratch;
  return scratch;
}

class Splitter {
 public:
  Splitter(const MeshData& m, const Hull::Faces& faces, const Vector3& lo, const Vector3& hi, const Vector3& point,
           const Vector3& normal, Scratch& s)
      : s_(s),
        skip_(s.skip),
        fate_(s.fate),
        flat2_(s.flat2),
        m_(m),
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
    }
    for (size_t i = 0; i < count; ++i) side_[i] = sideOfPos_[posId_[i]];
    cutOf_.Reset(64);
    cutPoints_.clear();
    capOfPos_.assign(sideOfPos_.size(), IndexTable::kNone);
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
      for (size_t i = 0; i < side_.size(); ++i) side_[i] = sideOfPos_[posId_[i]];
      if (!changed) break;
    }
  }
  int Side(uint32_t v) const { return sideOfPos_[posId_[v]]; }

  // A face's fate in the cut: untouched, copied whole above or below, broken (some triangle
  // cut, dropped or sent elsewhere) or split as a polygon.
  enum Fate : uint8_t { kUntouched, kWholeAbove, kWholeBelow, kBroken, kSplit };

  void Run(Piece& above, Piece& below) {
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

  // Faces the plane crosses are split as whole polygons when convex. Cut triangle by triangle,
  // they would leave a point on every inner edge the plane crosses, and those points pile up
  // cut after cut.
  void SplitFaces(Piece& above, Piece& below) {
    fate_.assign(f_.count(), kUntouched);
    bool split = false;
    for (size_t f = 0; f < f_.count(); ++f) {
      const uint32_t* loop = f_.loops.data() + f_.start[f];
      const size_t n = f_.start[f + 1] - f_.start[f];
      int sides = 0;
      for (size_t k = 0; k < n; ++k) sides |= side_[loop[k]] > 0 ? 1 : side_[loop[k]] < 0 ? 2 : 0;
      if (sides == 3 && SplitPolygon(loop, n, f_.normals[f], above, below)) {
        fate_[f] = kSplit;
        split = true;
      }
    }
    if (split)
      for (size_t t = 0; t < f_.of.size(); ++t) skip_[t] = f_.of[t] != Hull::Faces::kNone && fate_[f_.of[t]] == kSplit;
  }

  void Break(uint32_t face) {
    if (face != Hull::Faces::kNone) fate_[face] = kBroken;
  }

  // Faces copied whole into the piece stay faces there.
  void Carry(Piece& piece, uint8_t mine) {
    if (f_.count() == 0) return;
    piece.carried.assign(f_.count(), Hull::Faces::kNone);
    std::vector<uint32_t>& corners = s_.idx;
    for (size_t f = 0; f < f_.count(); ++f) {
      if (fate_[f] != mine) continue;
      corners.clear();
      for (uint32_t k = f_.start[f]; k < f_.start[f + 1]; ++k) corners.push_back(piece.original[f_.loops[k]]);
      if (std::find(corners.begin(), corners.end(), IndexTable::kNone) != corners.end()) continue;
      piece.carried[f] = piece.AddFace(f_.normals[f], corners.data(), corners.size());
    }
    for (uint32_t& face : piece.faceOf)
      if (face != Hull::Faces::kNone && (face & Piece::kParent)) face = piece.carried[face & ~Piece::kParent];
  }

  // One face's polygon (corners `loop`, counter-clockwise about `normal`): split when it is
  // convex; false leaves it to the triangle by triangle cut.
  bool SplitPolygon(const uint32_t* loop, size_t n, const dvec3& normal, Piece& above, Piece& below) {
    // Flat and convex, within rounding.
    const dvec3 helper = std::abs(normal.x) < 0.9 ? dvec3(1, 0, 0) : dvec3(0, 1, 0);
    const dvec3 u = glm::normalize(glm::cross(helper, normal)), w = glm::cross(normal, u);
    const dvec3 origin(m_.vertices[loop[0]]);
    flat2_.clear();
    glm::dvec2 lo(std::numeric_limits<double>::infinity()), hi(-std::numeric_limits<double>::infinity());
    double off = 0;
    for (size_t k = 0; k < n; ++k) {
      const dvec3 p = dvec3(m_.vertices[loop[k]]) - origin;
      flat2_.emplace_back(glm::dot(p, u), glm::dot(p, w));
      lo = glm::min(lo, flat2_.back());
      hi = glm::max(hi, flat2_.back());
      off = std::max(off, std::abs(glm::dot(p, normal)));
    }
    const double size = std::max(hi.x - lo.x, hi.y - lo.y);
    if (off > 1e-5 * std::max(size, 1e-30)) return false;
    for (size_t k = 0; k < n; ++k) {
      const glm::dvec2 a = flat2_[(k + n - 1) % n], b = flat2_[k], c = flat2_[(k + 1) % n];
      if ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) < -1e-6 * size * size) return false;
    }
    // Clip the outline like a triangle: corners on a side go to it, crossings to both.
    std::vector<Point>& up = s_.up;
    std::vector<Point>& down = s_.down;
    up.clear();
    down.clear();
    for (size_t k = 0; k < n; ++k) {
      const uint32_t a = loop[k], b = loop[(k + 1) % n];
      const int sa = side_[a], sb = side_[b];
      if (sa >= 0) up.push_back({a, a, false, sa == 0});
      if (sa <= 0) down.push_back({a, a, false, sa == 0});
      if (sa * sb < 0) {
        const uint32_t c = CutOf(a, b);
        up.push_back({a, b, true, true, c});
        down.push_back({a, b, true, true, c});
      }
    }
    EmitPolygon(above, up, u, w, normal);
    EmitPolygon(below, down, u, w, normal);
    return true;
  }

  // A convex polygon of cut points and corners, filled in its own plane (frame u, w).
  void EmitPolygon(Piece& piece, const std::vector<Point>& input, const dvec3& u, const dvec3& w, const dvec3& normal) {
    std::vector<Point>& poly = s_.poly;
    poly.clear();
    for (const Point& p : input)
      if (poly.empty() || !(KeyAt(p) == KeyAt(poly.back()))) poly.push_back(p);
    while (poly.size() > 1 && KeyAt(poly.front()) == KeyAt(poly.back())) poly.pop_back();
    if (poly.size() < 3) return;
    std::vector<glm::dvec2>& ring = s_.ring;
    ring.clear();
    for (const Point& p : poly) {
      const dvec3 x(PositionOf(p));
      ring.emplace_back(glm::dot(x, u), glm::dot(x, w));
    }
    std::vector<uint32_t>& tris = s_.tris;
    CapTriangulator::FillConvex(ring, tris);
    std::vector<uint32_t>& idx = s_.idx;
    idx.clear();
    for (const Point& p : poly) idx.push_back(VertexOf(piece, p));
    const uint32_t face = piece.AddFace(normal, idx.data(), idx.size());
    for (size_t t = 0; t + 2 < tris.size(); t += 3)
      piece.AddTriangle(idx[tris[t]], idx[tris[t + 1]], idx[tris[t + 2]], face);
    for (size_t k = 0; k < poly.size(); ++k) {
      const size_t l = (k + 1) % poly.size();
      if (poly[k].onPlane && poly[l].onPlane) piece.planeEdges.emplace_back(CapKeyOf(poly[k]), CapKeyOf(poly[l]));
    }
  }

  // The cut point of the edge a-b: computed from the corner of lower position id, so it is
  // bit-identical for every triangle that shares the edge.
  uint32_t CutOf(uint32_t a, uint32_t b) {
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

  Vector3 PositionOf(const Point& p) const { return p.cut ? cutPoints_[p.c].x : m_.vertices[p.i]; }
  const PosKey& KeyAt(const Point& p) const { return p.cut ? cutPoints_[p.c].key : s_.ids.KeyOfId(posId_[p.i]); }
  uint32_t CapKeyOf(const Point& p) {
    uint32_t& slot = p.cut ? cutPoints_[p.c].cap : capOfPos_[posId_[p.i]];
    if (slot == IndexTable::kNone) slot = CapKey(PositionOf(p));
    return slot;
  }

  // Cap points are keyed by position, so cut points that round together become one.
  uint32_t CapKey(const Vector3& position) {
    bool added = false;
    const uint32_t id = capIds_.Id(position, added);
    if (added) capPositions.push_back(position);
    return id;
  }

  dvec3 n_;

 private:
  // A triangle wholly on one side, with at most one corner on the plane.
  void Whole(Piece& piece, const uint32_t v[3], uint32_t face) {
    // Corners at one position make no triangle (as in Emit).
    if (posId_[v[0]] == posId_[v[1]] || posId_[v[1]] == posId_[v[2]] || posId_[v[0]] == posId_[v[2]]) {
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

  uint32_t Original(Piece& piece, uint32_t i) {
    uint32_t& slot = piece.original[i];
    if (slot == IndexTable::kNone) {
      slot = piece.AddVertex(m_.vertices[i], m_.normals[i], m_.uvs[i], m_.colors[i]);
    }
    return slot;
  }

  uint32_t VertexOf(Piece& piece, const Point& p) {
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
  void Mix(Piece& piece, uint32_t a, uint32_t b, float t, const Vector3& x) {
    Vector3 n = glm::mix(m_.normals[a], m_.normals[b], t);
    if (glm::length(n) > 0) n = glm::normalize(n);
    piece.AddVertex(x, n, glm::mix(m_.uvs[a], m_.uvs[b], t), Color::Lerp(m_.colors[a], m_.colors[b], t));
  }

  void Emit(Piece& piece, const Point* input, int count) {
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

  Scratch& s_;
  std::vector<char>& skip_;  // triangles already cut as part of a flat face
  std::vector<uint8_t>& fate_;
  std::vector<glm::dvec2>& flat2_;

  const MeshData& m_;
  const Hull::Faces& f_;
  std::vector<uint32_t>& posId_;
  std::vector<double>& dist_;
  std::vector<int>& side_;
  std::vector<int>& sideOfPos_;
  PositionIds& capIds_;
  IndexTable& cutOf_;
  std::vector<CutPoint>& cutPoints_;
  std::vector<uint32_t>& capOfPos_;

 public:
  std::vector<Vector3>& capPositions;
};

// +1 or -1 when no vertex is clearly on the other side of the plane (the plane misses the mesh or
// only touches it), else 0. Uses the cutter's own tolerance, so a miss here is a miss there.
int SideOfAll(const MeshData& m, const Vector3& lo, const Vector3& hi, const Vector3& point, const Vector3& normal) {
  if (m.vertices.empty()) return 0;
  const dvec3 n = glm::normalize(dvec3(normal)), p(point);
  const double eps = 1e-6 * std::max(1.0, double(glm::length(hi - lo)));
  bool above = false, below = false;
  for (const Vector3& v : m.vertices) {
    const double d = glm::dot(dvec3(v) - p, n);
    above = above || d > eps;
    below = below || d < -eps;
    if (above && below) return 0;
  }
  // Touching the plane at a corner, an edge or a face is no cut; nor is lying in it.
  return below ? -1 : 1;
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

// Height over the longest side below 1e-5 of it, or all of it within rounding of a point
// (`tiny`, from the mesh's size).
bool IsSliver(const Vector3& a, const Vector3& b, const Vector3& c, double tiny) {
  const dvec3 ab = dvec3(b) - dvec3(a), ac = dvec3(c) - dvec3(a), bc = dvec3(c) - dvec3(b);
  const double longest = std::max({glm::dot(ab, ab), glm::dot(ac, ac), glm::dot(bc, bc)});
  const dvec3 cross = glm::cross(ab, ac);
  return !(glm::dot(cross, cross) > 1e-10 * longest * longest && longest > tiny);
}

double TinyOf(const Vector3& lo, const Vector3& hi) {
  const double size = glm::length(dvec3(hi) - dvec3(lo));
  return 1e-10 * size * size;
}

// Whether the mesh holds no triangle with two corners at one position and no sliver: then a
// cut need not look again at the triangles it copies whole (see DropFins).
bool HoldsNoFins(const MeshData& m, const Vector3& lo, const Vector3& hi) {
  const double tiny = TinyOf(lo, hi);
  const auto& tri = m.triangles;
  for (size_t t = 0; t + 2 < tri.size(); t += 3) {
    const Vector3 a = m.vertices[tri[t]], b = m.vertices[tri[t + 1]], c = m.vertices[tri[t + 2]];
    const PosKey ka = KeyOf(a), kb = KeyOf(b), kc = KeyOf(c);
    if (ka == kb || kb == kc || ka == kc || IsSliver(a, b, c, tiny)) return false;
  }
  return true;
}

// Drops what encloses nothing: triangles with two corners at one position, and pairs of slivers
// on the same three positions facing opposite ways. The plane leaves such a pair where it
// crosses a zero-area triangle of an earlier cap, and two faces meeting at a crease each keep a
// sliver between the same points. The removed triangles' edges match each other, so a closed
// piece stays closed and every edge is then used once each way.
// Also gives the mesh's bounds (they do not change: only triangles go). `known` (ascending, or
// null) lists triangles known to be neither: copied whole from a mesh that had none, they stay
// so (a piece is no larger than the mesh it was cut from). Returns whether the mesh now has
// none.
bool DropFins(MeshData& m, std::vector<uint32_t>& faceOf, std::vector<uint32_t>& deadFaces,
              std::vector<uint32_t>& scratch, Vector3& lo, Vector3& hi, const std::vector<uint32_t>* known) {
  struct Sliver {
    PosKey key[3];  // rotated so the smallest corner comes first, winding kept
    uint32_t tri;
  };
  auto less = [](const PosKey& a, const PosKey& b) {
    return a.x != b.x ? a.x < b.x : a.y != b.y ? a.y < b.y : a.z < b.z;
  };
  std::vector<Sliver> slivers;
  std::vector<uint32_t>& drop = scratch;
  deadFaces.clear();
  m.boundsOf(lo, hi);
  const double tiny = TinyOf(lo, hi);
  drop.clear();
  const auto& tri = m.triangles;
  size_t next = 0;
  for (uint32_t t = 0; t < tri.size() / 3; ++t) {
    if (known && next < known->size() && (*known)[next] == t) {
      ++next;
      continue;
    }
    const Vector3 a = m.vertices[tri[3 * t]], b = m.vertices[tri[3 * t + 1]], c = m.vertices[tri[3 * t + 2]];
    PosKey k[3] = {KeyOf(a), KeyOf(b), KeyOf(c)};
    if (k[0] == k[1] || k[1] == k[2] || k[0] == k[2]) {
      drop.push_back(t);
      continue;
    }
    if (!IsSliver(a, b, c, tiny)) continue;
    const int first = less(k[1], k[0]) ? (less(k[2], k[1]) ? 2 : 1) : (less(k[2], k[0]) ? 2 : 0);
    slivers.push_back({{k[first], k[(first + 1) % 3], k[(first + 2) % 3]}, t});
  }
  size_t paired = 0;
  if (slivers.size() >= 2) {
    // A sliver and its reverse share the first corner and swap the other two.
    auto unordered = [&](const Sliver& s) {
      const bool swap = less(s.key[2], s.key[1]);
      return std::make_tuple(s.key[0], swap ? s.key[2] : s.key[1], swap ? s.key[1] : s.key[2], swap);
    };
    auto order = [&](const Sliver& x, const Sliver& y) {
      const auto [x0, x1, x2, xs] = unordered(x);
      const auto [y0, y1, y2, ys] = unordered(y);
      if (!(x0 == y0)) return less(x0, y0);
      if (!(x1 == y1)) return less(x1, y1);
      if (!(x2 == y2)) return less(x2, y2);
      return xs < ys;
    };
    std::sort(slivers.begin(), slivers.end(), order);
    for (size_t i = 0; i < slivers.size();) {
      size_t j = i, forward = 0;
      const auto [k0, k1, k2, s0] = unordered(slivers[i]);
      (void)s0;
      for (; j < slivers.size(); ++j) {
        const auto [j0, j1, j2, js] = unordered(slivers[j]);
        if (!(j0 == k0 && j1 == k1 && j2 == k2)) break;
        forward += !js;
      }
      // [i, i + forward) wind one way, [i + forward, j) the other: pairs of one of each go.
      const size_t pairs = std::min(forward, j - i - forward);
      paired += 2 * pairs;
      for (size_t p = 0; p < pairs; ++p) {
        drop.push_back(slivers[i + p].tri);
        drop.push_back(slivers[i + forward + p].tri);
      }
      i = j;
    }
  }
  const bool none = paired == slivers.size();
  if (drop.empty()) return none;
  std::sort(drop.begin(), drop.end());
  size_t out = 0, d = 0;
  for (uint32_t t = 0; t < tri.size() / 3; ++t) {
    if (d < drop.size() && drop[d] == t) {
      ++d;
      if (faceOf[t] != Hull::Faces::kNone) deadFaces.push_back(faceOf[t]);  // its polygon lost a triangle
      continue;
    }
    faceOf[out / 3] = faceOf[t];
    for (int k = 0; k < 3; ++k) m.triangles[out++] = m.triangles[3 * size_t(t) + size_t(k)];
  }
  m.triangles.resize(out);
  faceOf.resize(out / 3);
  return none;
}

// The piece's faces as the hull keeps them, without those that lost a triangle.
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
  mesh_.boundsOf(lo_, hi_);
  clean_ = HoldsNoFins(mesh_, lo_, hi_);  // once, where a template's hull is made
  faces_ = FindFaces(mesh_);
}

Hull::Hull(MeshData mesh, const Vector3& lo, const Vector3& hi, bool clean, Faces faces)
    : mesh_(std::move(mesh)), lo_(lo), hi_(hi), clean_(clean), faces_(std::move(faces)) {}

Hull::Halves Hull::Split(const Vector3& point, const Vector3& normal, bool fill, const UvMapper* uvs,
                         const ColorMapper* colors) const {
  Halves out;
  if (IsEmpty() || !(glm::length(normal) > 0)) {
    out.above = *this;
    return out;
  }
  if (const int side = SideOfAll(mesh_, lo_, hi_, point, normal); side != 0) {
    (side > 0 ? out.above : out.below) = *this;
    return out;
  }
  return SplitCrossing(point, normal, fill, uvs, colors);
}

Hull::Halves Hull::SplitCrossing(const Vector3& point, const Vector3& normal, bool fill, const UvMapper* uvs,
                                 const ColorMapper* colors) const {
  Halves out;
  Scratch& scratch = ScratchOfThread();
  Splitter sp(mesh_, faces_, lo_, hi_, point, normal, scratch);
  Piece& above = scratch.above;
  Piece& below = scratch.below;
  above.Reset(mesh_.vertices.size(), mesh_.triangleCount(), faces_.count(), faces_.loops.size());
  below.Reset(mesh_.vertices.size(), mesh_.triangleCount(), faces_.count(), faces_.loops.size());
  below.index = 1;
  sp.Run(above, below);
  if (fill && above.indexCount > 0 && below.indexCount > 0) CapBoth(above, below, sp, scratch.caps, uvs, colors);
  above.Finish();
  below.Finish();
  // The pieces' arrays are full and their indices valid: only their bounds are new.
  Vector3 lo, hi;
  std::vector<uint32_t>& dead = scratch.deadFaces;
  bool clean = DropFins(above.mesh, above.faceOf, dead, scratch.drop, lo, hi, clean_ ? &above.whole : nullptr);
  out.above = Hull(std::move(above.mesh), lo, hi, clean, FinishFaces(above, dead));
  clean = DropFins(below.mesh, below.faceOf, dead, scratch.drop, lo, hi, clean_ ? &below.whole : nullptr);
  out.below = Hull(std::move(below.mesh), lo, hi, clean, FinishFaces(below, dead));
  return out;
}

std::vector<Hull> Hull::SplitAll(const std::vector<Plane>& planes, bool fill, const UvMapper* uvs,
                                 const ColorMapper* colors) const {
  std::vector<Hull> pieces;
  if (!IsEmpty()) pieces.push_back(*this);
  std::vector<Hull> next;
  for (const Plane& plane : planes) {
    next.clear();
    next.reserve(pieces.size() * 2);
    for (Hull& piece : pieces) {
      if (!(glm::length(plane.normal) > 0)) {
        next.push_back(std::move(piece));
        continue;
      }
      if (SideOfAll(piece.mesh_, piece.lo_, piece.hi_, plane.point, plane.normal) != 0) {
        next.push_back(std::move(piece));  // missed: the piece goes on whole
        continue;
      }
      if (piece.IsEmpty()) continue;
      Halves halves = piece.SplitCrossing(plane.point, plane.normal, fill, uvs, colors);
      if (!halves.above.IsEmpty()) next.push_back(std::move(halves.above));
      if (!halves.below.IsEmpty()) next.push_back(std::move(halves.below));
    }
    pieces.swap(next);
  }
  return pieces;
}

}  // namespace engine::mesh
