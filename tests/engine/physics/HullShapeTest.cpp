#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/mesh/Hull.h"
#include "engine/physics/HullShape.h"

namespace {

using engine::Vector3;
using engine::physics::HullShape;

std::vector<glm::dvec3> Corners(const engine::mesh::MeshData& m, const Vector3& scale = Vector3(1)) {
  std::vector<glm::dvec3> out;
  for (const Vector3& v : m.vertices) out.emplace_back(glm::dvec3(v * scale));
  return out;
}

std::vector<engine::mesh::MeshData> CutPieces() {
  std::vector<engine::mesh::MeshData> out;
  const engine::mesh::Hull sphere(engine::mesh::MakeUvSphere(0.5f, 11, 25));
  const auto halves = sphere.Split({0.05f, 0, 0}, {1, 0.2f, 0.1f});
  for (const auto* h : {&halves.above, &halves.below}) {
    const auto quarters = h->Split({0, 0.1f, 0}, {0.1f, 0.3f, 1});
    out.push_back(quarters.above.mesh());
    out.push_back(quarters.below.mesh());
  }
  return out;
}

// Directions at random, along the axes and diagonals (where corners tie), with zero parts and
// at very different lengths.
std::vector<btVector3> Directions() {
  std::vector<btVector3> out;
  for (int x = -1; x <= 1; ++x)
    for (int y = -1; y <= 1; ++y)
      for (int z = -1; z <= 1; ++z) out.emplace_back(btScalar(x), btScalar(y), btScalar(z));
  std::mt19937 rng(17);
  std::uniform_real_distribution<float> u(-1, 1);
  for (int i = 0; i < 500; ++i) {
    btVector3 d(u(rng), u(rng), u(rng));
    if (i % 5 == 0) d.setY(0);
    out.push_back(d * btScalar(i % 3 == 0 ? 1e-4f : i % 3 == 1 ? 1.0f : 1e4f));
  }
  return out;
}

// The corner each query gives is the one Bullet's own hull search gives for the same corners,
// ties included (the first one), in both the eight- and the four-wide search, for shapes whose
// corner count is below, at and past the width.
TEST(HullShapes, FindTheCornerBulletsOwnSearchFinds) {
  struct Case {
    std::string what;
    std::vector<glm::dvec3> corners;
  };
  std::vector<Case> cases = {
      {"a tetrahedron", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
      {"a box (eight corners, ties along every axis)", Corners(engine::mesh::MakeBox({1, 2, 3}))},
      {"a box and a point inside it (nine points)", Corners(engine::mesh::MakeBox({1, 1, 1}))},
      {"a mirrored, stretched box", Corners(engine::mesh::MakeBox({1, 1, 1}), {-2, 0.5f, 1})},
  };
  cases[2].corners.push_back({0, 0.9, 0});
  const auto pieces = CutPieces();
  for (size_t i = 0; i < pieces.size(); ++i) cases.push_back({"cut piece " + std::to_string(i), Corners(pieces[i])});
  const std::vector<btVector3> dirs = Directions();
  for (bool wide : {true, false}) {
    HullShape::AllowWide(wide);
    for (const Case& c : cases) {
      const HullShape shape(c.corners);
      ASSERT_EQ(shape.getNumPoints(), int(c.corners.size())) << c.what;
      for (const btVector3& d : dirs) {
        const btVector3 got = shape.localGetSupportingVertexWithoutMargin(d);
        const btVector3 want = shape.btConvexHullShape::localGetSupportingVertexWithoutMargin(d);
        ASSERT_TRUE(got == want) << c.what << (wide ? ", eight-wide" : ", four-wide") << ", direction " << d.x() << " "
                                 << d.y() << " " << d.z();
      }
    }
  }
  HullShape::AllowWide(true);
}

// A direction that is not finite still gives one of the corners, never a read outside them; the
// margin query adds the margin along the direction as Bullet's hull does.
TEST(HullShapes, OddDirectionsAndTheMargin) {
  HullShape shape(Corners(engine::mesh::MakeBox({2, 2, 2})));
  shape.setMargin(0.25f);
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  for (const btVector3& d : {btVector3(nan, 0, 1), btVector3(inf, -inf, 0), btVector3(0, 0, 0)}) {
    const btVector3 p = shape.localGetSupportingVertexWithoutMargin(d);
    bool corner = false;
    for (int i = 0; i < shape.getNumPoints(); ++i) corner = corner || shape.getUnscaledPoints()[i] == p;
    EXPECT_TRUE(corner) << d.x() << " " << d.y() << " " << d.z();
  }
  const btVector3 p = shape.localGetSupportingVertex(btVector3(0, 3, 0));
  EXPECT_NEAR(p.y(), 1.25f, 1e-6f);
  EXPECT_NEAR(std::abs(p.x()), 1, 1e-6f);
  btVector3 lo, hi;
  shape.getAabb(btTransform::getIdentity(), lo, hi);
  EXPECT_GE(hi.y(), 1.25f);
  EXPECT_LE(hi.y(), 1.3f);
}

}  // namespace
