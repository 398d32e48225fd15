#include "engine/mesh/CapTriangulator.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::mesh::CapTriangulator;
using glm::dvec2;

double TwiceArea(const std::vector<dvec2>& p, const std::vector<uint32_t>& tris, size_t t) {
  const dvec2 a = p[tris[t]], b = p[tris[t + 1]], c = p[tris[t + 2]];
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// A convex polygon with a corner on a straight side (a cut point on an earlier crease): the
// triangles take that corner as a tip of its own, so none is a zero-area sliver along the side
// (a neighbouring face would keep the same sliver facing the other way).
TEST(CapTriangulator, ACornerOnAStraightSideIsNeverASliversTip) {
  struct Case {
    const char* name;
    std::vector<dvec2> loop;
  };
  const Case cases[] = {
      {"quad", {{0, 0}, {1, 0}, {1, 1}, {0.5, 0.5 + 1e-9}}},
      {"quad, the side long", {{0, 0}, {10, 0}, {10, 10}, {0.01, 0.01 + 1e-10}}},
      {"pentagon", {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {-1e-9, 0.5}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (size_t start = 0; start < c.loop.size(); ++start) {  // wherever the loop starts
      std::vector<dvec2> loop(c.loop.begin() + long(start), c.loop.end());
      loop.insert(loop.end(), c.loop.begin(), c.loop.begin() + long(start));
      for (const auto& tris : {CapTriangulator::Fill({loop}), CapTriangulator::FillConvex(loop)}) {
        ASSERT_EQ(tris.size(), 3 * (loop.size() - 2));
        for (size_t t = 0; t < tris.size(); t += 3) EXPECT_GT(TwiceArea(loop, tris, t), 1e-3) << "triangle " << t / 3;
      }
    }
  }
}

// A polygon cut from a face shares its sides with the faces around it, so even one of no area
// is filled: n - 2 triangles over its own corners.
TEST(CapTriangulator, FillConvexFillsZeroAreaPolygons) {
  const std::vector<std::vector<dvec2>> loops = {
      {{0, 0}, {0.5, 1e-12}, {1, 0}},  // a sliver, either way round
      {{0, 0}, {1, 0}, {0.5, 1e-12}},
      {{0, 0}, {0.25, 0}, {0.5, 0}, {1, 1e-12}},   // corners on a line
      {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0.5}},  // and an honest one
  };
  for (const auto& loop : loops) {
    const std::vector<uint32_t> tris = CapTriangulator::FillConvex(loop);
    ASSERT_EQ(tris.size(), 3 * (loop.size() - 2));
    std::vector<int> uses(loop.size(), 0);
    for (uint32_t i : tris) {
      ASSERT_LT(i, loop.size());
      ++uses[i];
    }
    for (int n : uses) EXPECT_GE(n, 1) << "every corner is used";
  }
}

}  // namespace
