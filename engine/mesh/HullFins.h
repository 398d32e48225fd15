#pragma once

#include <vector>

#include "engine/mesh/MeshData.h"

namespace engine::mesh::cutter {

// Whether the mesh holds no triangle with two corners at one position and no sliver: then a
// cut need not look again at the triangles it copies whole (see DropFins).
bool HoldsNoFins(const MeshData& m, const Vector3& lo, const Vector3& hi);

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
              std::vector<uint32_t>& scratch, Vector3& lo, Vector3& hi, const std::vector<uint32_t>* known);

}  // namespace engine::mesh::cutter
