#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine::mesh {

// Plain triangle mesh data, independent of the renderer. Attribute arrays are either empty or
// as long as `vertices`. Winding as the renderer's: cross(b - a, c - a) points out of the front.
struct MeshData {
  std::vector<Vector3> vertices;
  std::vector<Vector3> normals;
  std::vector<Vector2> uvs;
  std::vector<Color> colors;
  std::vector<uint32_t> triangles;

  size_t triangleCount() const { return triangles.size() / 3; }
  bool empty() const { return triangles.empty(); }
  void boundsOf(Vector3& min, Vector3& max) const;
};

// Volume enclosed by a closed mesh (positive for outward winding).
double SignedVolume(const MeshData& mesh);
// An axis-aligned box of the given size around the origin, 24 vertices with normals and uvs.
MeshData MakeBox(const Vector3& size);
// A latitude-longitude sphere: 2 * segments * (rings - 1) triangles.
MeshData MakeUvSphere(float radius, int rings, int segments);

}  // namespace engine::mesh
