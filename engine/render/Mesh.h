#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Bounds.h"

namespace engine {

// Triangle geometry in local space. Per-vertex arrays share one index space; normals, uvs and
// colours are either empty or as long as the vertices. Triangles are index triples per
// sub-mesh (one material slot each). Winding: cross(b - a, c - a) points out of the front face,
// which is clockwise when seen from the front.
class Mesh {
 public:
  Mesh() = default;
  explicit Mesh(std::string_view name) : name_(name) {}

  const std::string& name() const { return name_; }
  void SetName(std::string_view name) { name_ = name; }

  const std::vector<Vector3>& vertices() const { return vertices_; }
  const std::vector<Vector3>& normals() const { return normals_; }
  const std::vector<Vector2>& uvs() const { return uvs_; }
  const std::vector<Color>& colors() const { return colors_; }
  void SetVertices(std::vector<Vector3> v);
  void SetNormals(std::vector<Vector3> n);
  void SetUvs(std::vector<Vector2> uv);
  void SetColors(std::vector<Color> c);
  // Gives every vertex the same colour.
  void SetColor(const Color& c);

  int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
  void SetSubMeshCount(int count);
  // The triangles of one sub-mesh (empty when out of range).
  const std::vector<uint32_t>& triangles(int subMesh = 0) const;
  void SetTriangles(std::vector<uint32_t> indices, int subMesh = 0);
  // Every sub-mesh's triangles, in order.
  std::vector<uint32_t> AllTriangles() const;
  size_t triangleCount() const;

  const Bounds& bounds() const { return bounds_; }
  void RecalculateBounds();
  // Smooth normals: each vertex gets the area-weighted sum of its triangles' normals.
  void RecalculateNormals();
  void Clear();

  // Empty when the arrays agree; otherwise what is wrong (index out of range, sizes differ).
  std::string Validate() const;
  // Bumped on every change, so caches (GPU buffers, colliders) can tell.
  uint64_t version() const { return version_; }

 private:
  void Changed() { ++version_; }

  std::string name_;
  std::vector<Vector3> vertices_;
  std::vector<Vector3> normals_;
  std::vector<Vector2> uvs_;
  std::vector<Color> colors_;
  std::vector<std::vector<uint32_t>> subMeshes_ = {{}};
  Bounds bounds_;
  uint64_t version_ = 1;
};

}  // namespace engine
