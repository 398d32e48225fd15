#pragma once

#include <utility>
#include <vector>

#include "engine/mesh/Hull.h"
#include "engine/mesh/IndexTable.h"
#include "engine/mesh/PositionIds.h"

namespace engine::mesh::cutter {

using glm::dvec3;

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

  // Storage is reserved ahead (not filled: a piece rarely takes more than its share).
  uint32_t vertexCount = 0, indexCount = 0;

  // Sized from the mesh cut: its vertices, triangles and faces.
  void Reset(size_t vertices, size_t triangles, size_t faceCount, size_t faceCorners) {
    mesh = MeshData{};
    const size_t n = vertices + vertices / 2 + 8;
    mesh.vertices.reserve(n);
    mesh.normals.reserve(n);
    mesh.uvs.reserve(n);
    mesh.colors.reserve(n);
    mesh.triangles.reserve(triangles * 3 + triangles / 2 + 48);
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
    mesh.triangles.push_back(a);
    mesh.triangles.push_back(b);
    mesh.triangles.push_back(c);
    indexCount += 3;
  }
  uint32_t triangleCount() const { return indexCount / 3; }
};

}  // namespace engine::mesh::cutter
