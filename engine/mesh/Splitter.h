#pragma once

#include <vector>

#include "engine/mesh/CutScratch.h"
#include "engine/mesh/Hull.h"

namespace engine::mesh::cutter {

using glm::dvec3;

// One cut of a mesh by a plane: sorts its vertices to the sides, copies or cuts its triangles
// and flat faces into the two pieces and collects the on-plane edges the caps close.
class Splitter {
 public:
  Splitter(const MeshData& m, const Hull::Faces& faces, const Vector3& lo, const Vector3& hi, const Vector3& point,
           const Vector3& normal, bool clean, Scratch& s);

  // A cut point that rounds onto a corner would make a zero-length edge: such corners count as
  // lying in the plane. (Cut points that round onto each other are merged where polygons are
  // emitted.)
  void SnapNearCuts();
  int Side(uint32_t v) const { return sideOfPos_[posId_[v]]; }

  // A face's fate in the cut: untouched, copied whole above or below, broken (some triangle
  // cut, dropped or sent elsewhere) or split as a polygon.
  enum Fate : uint8_t { kUntouched, kWholeAbove, kWholeBelow, kBroken, kSplit };

  void Run(Piece& above, Piece& below);

  // Faces the plane crosses are split as whole polygons when convex. Cut triangle by triangle,
  // they would leave a point on every inner edge the plane crosses, and those points pile up
  // cut after cut.
  void SplitFaces(Piece& above, Piece& below);

  void Break(uint32_t face) {
    if (face != Hull::Faces::kNone) fate_[face] = kBroken;
  }

  // Faces copied whole into the piece stay faces there.
  void Carry(Piece& piece, uint8_t mine);

  // One face's polygon (corners `loop`, counter-clockwise about `normal`): split when it is
  // convex; false leaves it to the triangle by triangle cut.
  bool SplitPolygon(const uint32_t* loop, size_t n, const dvec3& normal, Piece& above, Piece& below);

  // A convex polygon of cut points and corners, filled in its own plane (frame u, w).
  void EmitPolygon(Piece& piece, const std::vector<Point>& input, const dvec3& u, const dvec3& w, const dvec3& normal);

  // The cut point of the edge a-b: computed from the corner of lower position id, so it is
  // bit-identical for every triangle that shares the edge.
  uint32_t CutOf(uint32_t a, uint32_t b);

  Vector3 PositionOf(const Point& p) const { return p.cut ? cutPoints_[p.c].x : m_.vertices[p.i]; }
  const PosKey& KeyAt(const Point& p) const { return p.cut ? cutPoints_[p.c].key : s_.ids.KeyOfId(posId_[p.i]); }
  uint32_t CapKeyOf(const Point& p);

  // Cap points are keyed by position, so cut points that round together become one.
  uint32_t CapKey(const Vector3& position);

  dvec3 n_;

 private:
  // A triangle wholly on one side, with at most one corner on the plane.
  void Whole(Piece& piece, const uint32_t v[3], uint32_t face);

  uint32_t Original(Piece& piece, uint32_t i) {
    uint32_t& slot = piece.original[i];
    if (slot == IndexTable::kNone) {
      slot = piece.AddVertex(m_.vertices[i], m_.normals[i], m_.uvs[i], m_.colors[i]);
    }
    return slot;
  }

  uint32_t VertexOf(Piece& piece, const Point& p);

  // A vertex between corners a and b (the hull's arrays are always full), at `x`.
  void Mix(Piece& piece, uint32_t a, uint32_t b, float t, const Vector3& x);

  void Emit(Piece& piece, const Point* input, int count);

  Scratch& s_;
  std::vector<char>& skip_;  // triangles already cut as part of a flat face
  std::vector<uint8_t>& fate_;
  std::vector<glm::dvec2>& flat2_;

  const MeshData& m_;
  const bool clean_;  // the mesh holds no sliver or collapsed triangle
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

}  // namespace engine::mesh::cutter
