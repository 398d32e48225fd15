// The cut of a mesh's flat faces: each one convex polygon crossed by the plane is split whole.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/mesh/CapTriangulator.h"
#include "engine/mesh/Splitter.h"

namespace engine::mesh::cutter {

using glm::dvec3;

// Faces the plane crosses are split as whole polygons when convex. Cut triangle by triangle,
// they would leave a point on every inner edge the plane crosses, and those points pile up
// cut after cut.
void Splitter::SplitFaces(Piece& above, Piece& below) {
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

// Faces copied whole into the piece stay faces there.
void Splitter::Carry(Piece& piece, uint8_t mine) {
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
bool Splitter::SplitPolygon(const uint32_t* loop, size_t n, const dvec3& normal, Piece& above, Piece& below) {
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
void Splitter::EmitPolygon(Piece& piece, const std::vector<Point>& input, const dvec3& u, const dvec3& w,
                           const dvec3& normal) {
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

}  // namespace engine::mesh::cutter
