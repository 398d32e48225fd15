/*
 * Stores the vertex arrays and the index list of each sub-mesh, raising the version as the setters
 * change them. Setters do not compare lengths or check indices, so arrays may disagree while a
 * mesh is being built; Validate reports the first disagreement it finds. Bounds are renewed with
 * the vertices, but normals only when asked for.
 */
#include "engine/render/Mesh.h"

#include <glm/geometric.hpp>

namespace engine {

void Mesh::SetVertices(std::vector<Vector3> v) {
  vertices_ = std::move(v);
  RecalculateBounds();
  Changed();
}

void Mesh::SetNormals(std::vector<Vector3> n) {
  normals_ = std::move(n);
  Changed();
}

void Mesh::SetUvs(std::vector<Vector2> uv) {
  uvs_ = std::move(uv);
  Changed();
}

void Mesh::SetColors(std::vector<Color> c) {
  colors_ = std::move(c);
  Changed();
}

// Sized by the vertices present now, so set those first.
void Mesh::SetColor(const Color& c) { SetColors(std::vector<Color>(vertices_.size(), c)); }

void Mesh::SetSubMeshCount(int count) {
  // Shrinking drops the triangles of the last sub-meshes; at least one sub-mesh stays.
  subMeshes_.resize(static_cast<size_t>(count < 1 ? 1 : count));
  Changed();
}

const std::vector<uint32_t>& Mesh::triangles(int subMesh) const {
  // Static, so the reference returned for a bad index stays valid.
  static const std::vector<uint32_t> kEmpty;
  if (subMesh < 0 || subMesh >= subMeshCount()) return kEmpty;
  return subMeshes_[static_cast<size_t>(subMesh)];
}

void Mesh::SetTriangles(std::vector<uint32_t> indices, int subMesh) {
  if (subMesh < 0) return;
  // Filling sub-mesh 2 of a mesh that has one makes three, with number 1 left empty.
  if (subMesh >= subMeshCount()) subMeshes_.resize(static_cast<size_t>(subMesh) + 1);
  subMeshes_[static_cast<size_t>(subMesh)] = std::move(indices);
  Changed();
}

std::vector<uint32_t> Mesh::AllTriangles() const {
  std::vector<uint32_t> out;
  for (const auto& s : subMeshes_) out.insert(out.end(), s.begin(), s.end());
  return out;
}

size_t Mesh::triangleCount() const {
  size_t n = 0;
  // A partial triangle is not counted: 7 indices give 2.
  for (const auto& s : subMeshes_) n += s.size() / 3;
  return n;
}

void Mesh::RecalculateBounds() {
  if (vertices_.empty()) {
    bounds_ = Bounds();
    return;
  }
  // Starts at a vertex, not at zero, so the box does not reach to the origin needlessly.
  Vector3 lo = vertices_[0], hi = vertices_[0];
  for (const Vector3& v : vertices_) {
    lo = glm::min(lo, v);
    hi = glm::max(hi, v);
  }
  bounds_ = Bounds::FromMinMax(lo, hi);
}

void Mesh::RecalculateNormals() {
  std::vector<Vector3> n(vertices_.size(), Vector3(0));
  for (const auto& tris : subMeshes_)
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
      const uint32_t a = tris[i], b = tris[i + 1], c = tris[i + 2];
      // Triangles that point past the vertices are passed over, as reading them would leave the
      // array.
      if (a >= n.size() || b >= n.size() || c >= n.size()) continue;
      // Left unnormalised, since its length is twice the triangle's area and so gives the weight:
      // edges of 2 and 1 at a right angle add a length of 2.
      const Vector3 face = glm::cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
      n[a] += face;
      n[b] += face;
      n[c] += face;
    }
  for (Vector3& v : n) {
    const float len = glm::length(v);
    // A vertex without triangles, or whose faces cancel out, has no direction to normalise and
    // gets straight up.
    v = len > 0 ? v / len : Vector3(0, 1, 0);
  }
  normals_ = std::move(n);
  Changed();
}

void Mesh::Clear() {
  vertices_.clear();
  normals_.clear();
  uvs_.clear();
  colors_.clear();
  subMeshes_ = {{}};
  bounds_ = Bounds();
  Changed();
}

std::string Mesh::Validate() const {
  const size_t n = vertices_.size();
  if (!normals_.empty() && normals_.size() != n) return "normals and vertices differ in count";
  if (!uvs_.empty() && uvs_.size() != n) return "uvs and vertices differ in count";
  if (!colors_.empty() && colors_.size() != n) return "colours and vertices differ in count";
  for (int s = 0; s < subMeshCount(); ++s) {
    const auto& tris = subMeshes_[static_cast<size_t>(s)];
    if (tris.size() % 3 != 0) return "sub-mesh " + std::to_string(s) + " has a partial triangle";
    for (uint32_t index : tris)
      if (index >= n) return "sub-mesh " + std::to_string(s) + " index " + std::to_string(index) + " out of range";
  }
  return {};
}

}  // namespace engine
