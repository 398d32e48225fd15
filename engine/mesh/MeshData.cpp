/*
 * Measures triangle meshes and builds two closed test shapes, a box and a sphere. Both builders
 * append vertices with all their attributes together, then index them with outward winding, which
 * is what makes SignedVolume positive for them. Corners that share a position are repeated where
 * normals or uvs differ.
 */
#include "engine/mesh/MeshData.h"

#include <cmath>

namespace engine::mesh {

void MeshData::boundsOf(Vector3& min, Vector3& max) const {
  // Seeding from a real vertex keeps the origin out of the bounds; an empty mesh gives zero for
  // both.
  min = max = vertices.empty() ? Vector3(0) : vertices[0];
  for (const Vector3& v : vertices) {
    min = glm::min(min, v);
    max = glm::max(max, v);
  }
}

double SignedVolume(const MeshData& mesh) {
  double v = 0;
  for (size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
    const glm::dvec3 a(mesh.vertices[mesh.triangles[i]]), b(mesh.vertices[mesh.triangles[i + 1]]),
        c(mesh.vertices[mesh.triangles[i + 2]]);
    // Signed volume of the tetrahedron from the origin to the triangle; on a closed mesh the parts
    // outside cancel, wherever the origin lies.
    v += glm::dot(a, glm::cross(b, c)) / 6.0;
  }
  return v;
}

MeshData MakeBox(const Vector3& size) {
  MeshData m;
  const Vector3 h = size * 0.5f;
  // Each face: outward normal n and two in-plane axes u, v with u x v = n.
  const Vector3 faces[6][3] = {{{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                               {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
                               {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}}};
  for (const auto& f : faces) {
    const uint32_t base = uint32_t(m.vertices.size());
    const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const auto& c : corners) {
      // For size (2, 4, 6), h is (1, 2, 3) and the first corner of the +x face is (1, -1, 1) * h =
      // (1, -2, 3).
      m.vertices.push_back((f[0] + f[1] * c[0] + f[2] * c[1]) * h);
      m.normals.push_back(f[0]);
      m.uvs.emplace_back((c[0] + 1) * 0.5f, (c[1] + 1) * 0.5f);
      m.colors.push_back(Color::White());
    }
    m.triangles.insert(m.triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  return m;
}

MeshData MakeUvSphere(float radius, int rings, int segments) {
  MeshData m;
  for (int r = 0; r <= rings; ++r) {
    const float theta = math::kPi * float(r) / float(rings);
    for (int s = 0; s <= segments; ++s) {
      const float phi = 2 * math::kPi * float(s) / float(segments);
      // Poles and the seam repeat exact positions so the surface is closed.
      const float st = (r == 0 || r == rings) ? 0.0f : std::sin(theta);
      const float ct = r == 0 ? 1.0f : r == rings ? -1.0f : std::cos(theta);
      const float sp = s == segments ? 0.0f : std::sin(phi), cp = s == segments ? 1.0f : std::cos(phi);
      const Vector3 n(st * cp, ct, st * sp);
      m.vertices.push_back(n * radius);
      m.normals.push_back(n);
      m.uvs.emplace_back(float(s) / float(segments), 1 - float(r) / float(rings));
      m.colors.push_back(Color::White());
    }
  }
  const uint32_t row = uint32_t(segments + 1);
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      const uint32_t a = uint32_t(r) * row + uint32_t(s), b = a + row;
      // Outward winding: the normal (b - a) x (c - a) points away from the centre.
      if (r != 0) m.triangles.insert(m.triangles.end(), {a, a + 1, b});
      // A pole row is one repeated point, so the triangle with two corners on it is left out: 4
      // rings and 8 segments give 48 triangles, not 64.
      if (r != rings - 1) m.triangles.insert(m.triangles.end(), {a + 1, b + 1, b});
    }
  return m;
}

}  // namespace engine::mesh
