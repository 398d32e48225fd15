#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace engine::mesh {

// Fills closed planar loops with triangles. Loops are given in 2D; counter-clockwise loops are
// outlines, clockwise ones are holes of the smallest outline around them. Output triangles keep
// the outlines' winding and index the concatenated loop points.
class CapTriangulator {
 public:
  static std::vector<uint32_t> Fill(const std::vector<std::vector<glm::dvec2>>& loops);
  // Fills one convex counter-clockwise loop (collinear runs allowed) with exactly n - 2
  // triangles, slivers included: a polygon cut from a face shares its edges with the faces
  // around it, so even a zero-area one must be filled for the surface to stay closed.
  static std::vector<uint32_t> FillConvex(const std::vector<glm::dvec2>& loop);
  // The same into `out` (cleared first), for callers that fill many polygons.
  static void FillConvex(const std::vector<glm::dvec2>& loop, std::vector<uint32_t>& out);
};

}  // namespace engine::mesh
