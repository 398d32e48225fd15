#include "engine/physics/ConvexHull.h"

#include <LinearMath/btConvexHullComputer.h>

#include <cmath>
#include <limits>

namespace engine::physics {

ConvexHull ConvexHull::Compute(const std::vector<Vector3>& points) {
  ConvexHull hull;
  if (points.size() < 4) return hull;
  std::vector<double> coords;
  coords.reserve(points.size() * 3);
  for (const Vector3& p : points) coords.insert(coords.end(), {double(p.x), double(p.y), double(p.z)});
  btConvexHullComputer computer;
  computer.compute(coords.data(), int(3 * sizeof(double)), int(points.size()), 0, 0);
  if (computer.faces.size() < 4) return hull;

  // The computer works on quantised coordinates: take back the input point each corner came from.
  for (int i = 0; i < computer.vertices.size(); ++i) {
    const btVector3& v = computer.vertices[i];
    const glm::dvec3 q(v.x(), v.y(), v.z());
    size_t best = 0;
    double bestDist = std::numeric_limits<double>::infinity();
    for (size_t k = 0; k < points.size(); ++k) {
      const glm::dvec3 e = glm::dvec3(points[k]) - q;
      const double dist = glm::dot(e, e);
      if (dist < bestDist) {
        bestDist = dist;
        best = k;
      }
    }
    hull.vertices.push_back(points[best]);
  }
  glm::dvec3 centroid(0);
  for (const Vector3& v : hull.vertices) centroid += glm::dvec3(v);
  centroid /= double(hull.vertices.size());

  for (int f = 0; f < computer.faces.size(); ++f) {
    const btConvexHullComputer::Edge* first = &computer.edges[computer.faces[f]];
    std::vector<uint32_t> loop;
    const btConvexHullComputer::Edge* e = first;
    do {
      loop.push_back(uint32_t(e->getSourceVertex()));
      e = e->getNextEdgeOfFace();
    } while (e != first && loop.size() <= size_t(computer.vertices.size()));
    if (loop.size() < 3) continue;
    // Newell's normal is robust for a planar polygon with collinear corners.
    glm::dvec3 normal(0), mid(0);
    for (size_t i = 0; i < loop.size(); ++i) {
      const glm::dvec3 a(hull.vertices[loop[i]]), b(hull.vertices[loop[(i + 1) % loop.size()]]);
      normal += glm::dvec3((a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y));
      mid += a;
    }
    mid /= double(loop.size());
    const double len = glm::length(normal);
    if (len == 0) continue;
    normal /= len;
    bool reversed = glm::dot(normal, mid - centroid) < 0;
    if (reversed) normal = -normal;
    // The plane sits on the face's farthest corner, so every hull point is inside it.
    double d = -std::numeric_limits<double>::infinity();
    for (uint32_t i : loop) d = std::max(d, glm::dot(normal, glm::dvec3(hull.vertices[i])));
    hull.planes.push_back({normal, d});
    for (size_t i = 1; i + 1 < loop.size(); ++i) {
      if (reversed)
        hull.triangles.insert(hull.triangles.end(), {loop[0], loop[i + 1], loop[i]});
      else
        hull.triangles.insert(hull.triangles.end(), {loop[0], loop[i], loop[i + 1]});
    }
  }
  if (hull.planes.size() < 4) hull = ConvexHull{};
  return hull;
}

double ConvexHull::Volume() const {
  double v = 0;
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    const glm::dvec3 a(vertices[triangles[i]]), b(vertices[triangles[i + 1]]), c(vertices[triangles[i + 2]]);
    v += glm::dot(a, glm::cross(b, c)) / 6.0;
  }
  return v;
}

}  // namespace engine::physics
