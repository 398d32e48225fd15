/*
 * Removes triangles that enclose nothing from a mesh, in place. DropFins marks collapsed triangles
 * directly, gathers slivers and cancels those that have an opposite twin, then compacts the
 * triangle list and faceOf in step. HoldsNoFins applies the same two tests without changing the
 * mesh. Vertices stay, even when no triangle refers to them any more.
 */
#include "engine/mesh/HullFins.h"

#include <algorithm>
#include <tuple>

#include "engine/mesh/Hull.h"
#include "engine/mesh/PositionIds.h"

namespace engine::mesh::cutter {

using glm::dvec3;

namespace {
// Height over the longest side below 1e-5 of it, or all of it within rounding of a point
// (`tiny`, from the mesh's size).
bool IsSliver(const Vector3& a, const Vector3& b, const Vector3& c, double tiny) {
  const dvec3 ab = dvec3(b) - dvec3(a), ac = dvec3(c) - dvec3(a), bc = dvec3(c) - dvec3(b);
  const double longest = std::max({glm::dot(ab, ab), glm::dot(ac, ac), glm::dot(bc, bc)});
  const dvec3 cross = glm::cross(ab, ac);
  // Here longest is a squared length, so the first test holds squared height over side against
  // 1e-10: a side of 2 needs a height above 2e-5. Negating the whole condition makes NaN
  // coordinates count as slivers.
  return !(glm::dot(cross, cross) > 1e-10 * longest * longest && longest > tiny);
}

double TinyOf(const Vector3& lo, const Vector3& hi) {
  const double size = glm::length(dvec3(hi) - dvec3(lo));
  // Squared to match the squared sides in IsSliver: a diagonal of 100 gives 1e-6, a side of 0.001.
  return 1e-10 * size * size;
}
}  // namespace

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

bool DropFins(MeshData& m, std::vector<uint32_t>& faceOf, std::vector<uint32_t>& deadFaces,
              std::vector<uint32_t>& scratch, Vector3& lo, Vector3& hi, const std::vector<uint32_t>* known) {
  struct Sliver {
    PosKey key[3];  // rotated so the smallest corner comes first, winding kept
    uint32_t tri;
  };
  auto less = [](const PosKey& a, const PosKey& b) {
    // Compares raw float bits, not coordinates; a consistent order is enough to bring equal keys
    // together.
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
    // The three keys differ here, so the smallest is unique: keys C, A, B give first = 1 and the
    // order A, B, C.
    const int first = less(k[1], k[0]) ? (less(k[2], k[1]) ? 2 : 1) : (less(k[2], k[0]) ? 2 : 0);
    slivers.push_back({{k[first], k[(first + 1) % 3], k[(first + 2) % 3]}, t});
  }
  size_t paired = 0;
  if (slivers.size() >= 2) {
    // A sliver and its reverse share the first corner and swap the other two.
    auto unordered = [&](const Sliver& s) {
      const bool swap = less(s.key[2], s.key[1]);
      // A, B, C and its reverse A, C, B both become A, B, C, told apart by the flag alone.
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
      // With three slivers one way and one the other, one pair goes and two slivers stay, so the
      // result is false.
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
  // The compaction walks drop with a single cursor, but pairs were appended in key order after the
  // collapsed triangles.
  std::sort(drop.begin(), drop.end());
  size_t out = 0, d = 0;
  for (uint32_t t = 0; t < tri.size() / 3; ++t) {
    if (d < drop.size() && drop[d] == t) {
      ++d;
      if (faceOf[t] != Hull::Faces::kNone) deadFaces.push_back(faceOf[t]);  // its polygon lost a triangle
      continue;
    }
    // Writing never overtakes reading, since out is at most 3 * t, so both lists can shrink in
    // place.
    faceOf[out / 3] = faceOf[t];
    for (int k = 0; k < 3; ++k) m.triangles[out++] = m.triangles[3 * size_t(t) + size_t(k)];
  }
  m.triangles.resize(out);
  faceOf.resize(out / 3);
  return none;
}

}  // namespace engine::mesh::cutter
