#pragma once

#include <vector>

#include "engine/mesh/CutPiece.h"
#include "engine/mesh/Hull.h"

namespace engine::mesh::cutter {

// The piece's faces as the hull keeps them, without those that lost a triangle.
Hull::Faces FinishFaces(Piece& piece, const std::vector<uint32_t>& dead);

// The mesh's flat faces (connected triangles whose corners share one normal) that are one
// simple polygon each. Found once, where a hull is made from a mesh; cuts carry them on.
Hull::Faces FindFaces(const MeshData& m);

}  // namespace engine::mesh::cutter
