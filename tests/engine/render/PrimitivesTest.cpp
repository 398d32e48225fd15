/*
 * Builds primitive meshes through engine::Primitives and checks their geometry, then checks the
 * Mesh container they are made of. The parameterised tests take a shape and a subdivision level,
 * build the mesh afresh and compare it with the row in kCases. Edges are matched by rounded
 * position instead of vertex index, because vertices on a seam share a place but not an index. The
 * MeshData tests fill small meshes by hand, so the expected normals, bounds and messages can be
 * worked out on paper.
 */
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/render/Primitives.h"

using namespace engine;

namespace {

// One row of the shape table: build takes the level, size is the expected extent per axis, and
// closed turns on the edge pairing test, which a flat sheet with open borders would fail.
struct Case {
  const char* name;
  std::function<std::shared_ptr<Mesh>(int)> build;
  bool closed;
  Vector3 size;
};

// Vertices at the same place (seams, poles, cap rims) count as one for the edge test.
std::tuple<long, long, long> Key(const Vector3& v) {
  // Rounds to steps of 0.0001, so 0.5 becomes 5000 and float noise between two copies of a corner
  // normally vanishes. Features finer than a step would merge.
  return {std::lround(v.x * 1e4f), std::lround(v.y * 1e4f), std::lround(v.z * 1e4f)};
}

class PrimitiveMeshes : public ::testing::TestWithParam<std::tuple<Case, int>> {};

TEST_P(PrimitiveMeshes, AreConsistentClosedAndFacingOut) {
  const auto& [c, level] = GetParam();
  const std::shared_ptr<Mesh> mesh = c.build(level);
  ASSERT_TRUE(mesh);
  EXPECT_EQ(mesh->Validate(), "");
  const auto& v = mesh->vertices();
  ASSERT_FALSE(v.empty());
  EXPECT_EQ(mesh->normals().size(), v.size());
  EXPECT_EQ(mesh->uvs().size(), v.size());
  EXPECT_EQ(mesh->colors().size(), v.size());
  for (const Vector3& n : mesh->normals()) EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);

  // Bounds are the stated size around the origin.
  EXPECT_NEAR(mesh->bounds().center.x, 0, 1e-5f);
  EXPECT_NEAR(mesh->bounds().center.y, 0, 1e-5f);
  EXPECT_NEAR(mesh->bounds().center.z, 0, 1e-5f);
  const Vector3 size = mesh->bounds().size();
  for (int a = 0; a < 3; ++a) EXPECT_NEAR(size[a], c.size[a], 1e-4f) << c.name << " axis " << a;

  // Every triangle is proper and its winding normal agrees with its vertex normals.
  const auto& t = mesh->triangles();
  // The loop below reads three indices at a time, so a partial triangle must stop the test here.
  ASSERT_EQ(t.size() % 3, 0u);
  std::map<std::pair<std::tuple<long, long, long>, std::tuple<long, long, long>>, int> directed;
  for (size_t i = 0; i < t.size(); i += 3) {
    const Vector3 a = v[t[i]], b = v[t[i + 1]], cc = v[t[i + 2]];
    const Vector3 face = glm::cross(b - a, cc - a);
    // The cross product's length is twice the triangle's area. A collapsed triangle has no
    // direction, which would make the facing test below meaningless.
    ASSERT_GT(glm::length(face), 1e-9f) << c.name << " degenerate triangle " << i / 3;
    const Vector3 avg = mesh->normals()[t[i]] + mesh->normals()[t[i + 1]] + mesh->normals()[t[i + 2]];
    // Only the sign matters, so neither vector is normalised.
    EXPECT_GT(glm::dot(face, avg), 0) << c.name << " triangle " << i / 3 << " faces inwards";
    const auto ka = Key(a), kb = Key(b), kc = Key(cc);
    // Counts edges with their direction. Neighbours wound the same way walk a shared edge in
    // opposite directions, so a flipped triangle shows up as a count of 2 one way and none the
    // other.
    ++directed[{ka, kb}];
    ++directed[{kb, kc}];
    ++directed[{kc, ka}];
  }
  if (c.closed) {
    // Closed and consistently wound: each edge once in each direction.
    for (const auto& [edge, count] : directed) {
      EXPECT_EQ(count, 1) << c.name << " edge used " << count << " times one way";
      // Looked up with find, since operator[] would insert the missing reverse edge into the map
      // being walked.
      auto back = directed.find({edge.second, edge.first});
      EXPECT_TRUE(back != directed.end() && back->second == 1) << c.name << " open edge";
    }
  }
}

TEST_P(PrimitiveMeshes, GetDenserWithTheLevel) {
  const auto& [c, level] = GetParam();
  EXPECT_GT(c.build(level + 1)->vertices().size(), c.build(level)->vertices().size());
}

const Case kCases[] = {
    {"Cube", Primitives::Cube, true, {1, 1, 1}},         {"Sphere", Primitives::Sphere, true, {1, 1, 1}},
    {"Cylinder", Primitives::Cylinder, true, {1, 2, 1}}, {"Capsule", Primitives::Capsule, true, {1, 2, 1}},
    {"Plane", Primitives::Plane, false, {10, 0, 10}},    {"Quad", Primitives::Quad, false, {1, 1, 0}},
};

// Six shapes at levels 0 and 2 give twelve runs of each TEST_P. The suffix, such as Cube_level2,
// may hold only letters, digits and underscores, which the shape names must respect.
INSTANTIATE_TEST_SUITE_P(All, PrimitiveMeshes, ::testing::Combine(::testing::ValuesIn(kCases), ::testing::Values(0, 2)),
                         [](const auto& p) {
                           return std::string(std::get<0>(p.param).name) + "_level" +
                                  std::to_string(std::get<1>(p.param));
                         });

TEST(PrimitiveFacing, PlaneFacesUpAndQuadFacesTheCamera) {
  const auto plane = Primitives::Plane(), quad = Primitives::Quad();
  for (const Vector3& n : plane->normals()) EXPECT_EQ(n, Vector3(0, 1, 0));
  // A camera looks down +z, so a quad it sees faces -z.
  for (const Vector3& n : quad->normals()) EXPECT_EQ(n, Vector3(0, 0, -1));
}

TEST(PrimitiveDensity, SubdividedSphereIsDenseEnoughToCut) {
  EXPECT_GT(Primitives::Sphere(2)->vertices().size(), 300u);
  EXPECT_GT(Primitives::Cube(7)->vertices().size(), 300u);
}

TEST(MeshData, ValidateReportsBadIndicesAndSizes) {
  Mesh m;
  m.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  m.SetTriangles({0, 1, 2});
  EXPECT_EQ(m.Validate(), "");
  // Three vertices allow indices 0 to 2, so 3 is the first bad one.
  m.SetTriangles({0, 1, 3});
  EXPECT_NE(m.Validate().find("out of range"), std::string::npos);
  m.SetTriangles({0, 1});
  EXPECT_NE(m.Validate().find("partial"), std::string::npos);
  // Good triangles go back in first, leaving one normal for three vertices as the only fault to
  // report.
  m.SetTriangles({0, 1, 2});
  m.SetNormals({{0, 0, 1}});
  EXPECT_NE(m.Validate().find("normals"), std::string::npos);
}

TEST(MeshData, RecalculatedNormalsFollowTheWindingAndVersionBumps) {
  Mesh m;
  // The edges from the first vertex are (0,1,0) and (1,0,0), and their cross product is (0,0,-1),
  // the normal expected below.
  m.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
  m.SetTriangles({0, 1, 2});  // clockwise seen from -z
  const uint64_t before = m.version();
  m.RecalculateNormals();
  EXPECT_GT(m.version(), before);
  for (const Vector3& n : m.normals()) EXPECT_EQ(n, Vector3(0, 0, -1));
  EXPECT_EQ(m.bounds().min(), Vector3(0, 0, 0));
  EXPECT_EQ(m.bounds().max(), Vector3(1, 1, 0));
}

TEST(MeshData, SubMeshesKeepTheirOwnTriangles) {
  Mesh m;
  m.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0}});
  m.SetTriangles({0, 1, 2}, 0);
  m.SetTriangles({2, 1, 3}, 1);
  EXPECT_EQ(m.subMeshCount(), 2);
  EXPECT_EQ(m.triangleCount(), 2u);
  // The triangles are joined in submesh order, and asking for a submesh that was not set gives an
  // empty list.
  EXPECT_EQ(m.AllTriangles(), (std::vector<uint32_t>{0, 1, 2, 2, 1, 3}));
  EXPECT_TRUE(m.triangles(5).empty());
}

}  // namespace
