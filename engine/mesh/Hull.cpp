#include "engine/mesh/Hull.h"

#include <utility>

#include "engine/mesh/CutScratch.h"
#include "engine/mesh/HullCaps.h"
#include "engine/mesh/HullFaces.h"
#include "engine/mesh/HullFins.h"
#include "engine/mesh/Splitter.h"

namespace engine::mesh {

namespace {
using glm::dvec3;
using namespace cutter;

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
  Splitter sp(mesh_, faces_, lo_, hi_, point, normal, clean_, scratch);
  Piece& above = scratch.above;
  Piece& below = scratch.below;
  above.Reset(mesh_.vertices.size(), mesh_.triangleCount(), faces_.count(), faces_.loops.size());
  below.Reset(mesh_.vertices.size(), mesh_.triangleCount(), faces_.count(), faces_.loops.size());
  below.index = 1;
  sp.Run(above, below);
  if (fill && above.indexCount > 0 && below.indexCount > 0) CapBoth(above, below, sp, scratch.caps, uvs, colors);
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
