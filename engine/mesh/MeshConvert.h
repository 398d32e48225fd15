#pragma once

#include "engine/mesh/MeshData.h"
#include "engine/render/Mesh.h"

namespace engine::mesh {

// The renderer's mesh as plain data: every sub-mesh's triangles in one list.
MeshData FromRenderMesh(const Mesh& mesh);
// Writes plain data into a renderer mesh (one sub-mesh) and recomputes its bounds.
void ToRenderMesh(const MeshData& data, Mesh& out);

}  // namespace engine::mesh
