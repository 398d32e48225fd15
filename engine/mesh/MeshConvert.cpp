/*
 * Copies vertex attributes and triangle indices between the renderer's mesh and MeshData; on the
 * way back the target is cleared first and triangles go in after their vertices.
 */
#include "engine/mesh/MeshConvert.h"

namespace engine::mesh {

MeshData FromRenderMesh(const Mesh& mesh) {
  MeshData d;
  d.vertices = mesh.vertices();
  d.normals = mesh.normals();
  d.uvs = mesh.uvs();
  d.colors = mesh.colors();
  d.triangles = mesh.AllTriangles();
  return d;
}

void ToRenderMesh(const MeshData& data, Mesh& out) {
  out.Clear();
  out.SetVertices(data.vertices);
  out.SetNormals(data.normals);
  out.SetUvs(data.uvs);
  out.SetColors(data.colors);
  out.SetTriangles(data.triangles);  // the bounds came with the vertices
}

}  // namespace engine::mesh
