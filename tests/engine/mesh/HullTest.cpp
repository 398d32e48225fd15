#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>

#include "MeshChecks.h"
#include "SeamFixtures.h"
#include "engine/mesh/Hull.h"
#include "engine/mesh/MeshConvert.h"

namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;
using engine::mesh::Hull;
using engine::mesh::MakeBox;
using engine::mesh::MakeUvSphere;
using engine::mesh::MeshData;
using engine::mesh::SignedVolume;
using meshtest::ClosedFault;

// Triangles of a piece whose vertices all lie on the plane with the cap's normal.
// A U, 3 by 3 by 1: a bar along the bottom and two arms up to y = 3.
MeshData UShape() {
  using V = Vector2;
  return meshtest::Extrude(
      {{V(0, 0), V(1, 0), V(1, 1), V(0, 1)},
       {V(1, 0), V(2, 0), V(2, 1), V(1, 1)},
       {V(2, 0), V(3, 0), V(3, 1), V(2, 1)},
       {V(0, 1), V(1, 1), V(1, 3), V(0, 3)},
       {V(2, 1), V(3, 1), V(3, 3), V(2, 3)}},
      {{V(0, 0), V(1, 0), V(2, 0), V(3, 0), V(3, 1), V(3, 3), V(2, 3), V(2, 1), V(1, 1), V(1, 3), V(0, 3), V(0, 1)}},
      1);
}

std::vector<size_t> CapTriangles(const MeshData& m, const Vector3& point, const Vector3& capNormal) {
  std::vector<size_t> out;
  for (size_t t = 0; t < m.triangleCount(); ++t) {
    bool cap = true;
    for (int k = 0; k < 3; ++k) {
      const uint32_t v = m.triangles[t * 3 + size_t(k)];
      cap = cap && std::abs(glm::dot(m.vertices[v] - point, glm::normalize(capNormal))) < 1e-4f &&
            glm::length(m.normals[v] - glm::normalize(capNormal)) < 1e-5f;
    }
    if (cap) out.push_back(t);
  }
  return out;
}

double CapArea(const MeshData& m, const std::vector<size_t>& tris) {
  double area = 0;
  for (size_t t : tris) {
    const glm::dvec3 a(m.vertices[m.triangles[t * 3]]), b(m.vertices[m.triangles[t * 3 + 1]]),
        c(m.vertices[m.triangles[t * 3 + 2]]);
    area += glm::length(glm::cross(b - a, c - a)) * 0.5;
  }
  return area;
}

struct PlaneCase {
  const char* name;
  Vector3 point;
  Vector3 normal;
};

TEST(HullSplit, CubeCutsGiveClosedPiecesWhoseVolumesAddUp) {
  const PlaneCase cases[] = {
      {"axis through centre", {0, 0, 0}, {1, 0, 0}},
      {"axis off centre", {0, 0.3f, 0}, {0, 1, 0}},
      {"oblique", {0.1f, -0.05f, 0.2f}, {0.3f, 0.8f, -0.5f}},
      {"through two opposite edges", {0, 0, 0}, {1, 1, 0}},
      {"through a corner", {0.5f, 0.5f, 0.5f}, {1, -1, 0.5f}},
      {"along face diagonals", {0, 0, 0}, {1, -1, 0}},
      {"hexagonal section", {0, 0, 0}, {1, 1, 1}},
  };
  const Hull cube(MakeBox({1, 1, 1}));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Hull::Halves h = cube.Split(c.point, c.normal);
    ASSERT_FALSE(h.above.IsEmpty());
    ASSERT_FALSE(h.below.IsEmpty());
    EXPECT_EQ(ClosedFault(h.above.mesh()), "");
    EXPECT_EQ(ClosedFault(h.below.mesh()), "");
    const double va = SignedVolume(h.above.mesh()), vb = SignedVolume(h.below.mesh());
    EXPECT_GT(va, 0);
    EXPECT_GT(vb, 0);
    EXPECT_NEAR(va + vb, 1.0, 1e-5);
    // Every vertex of a piece is on its own side of the plane.
    const Vector3 n = glm::normalize(c.normal);
    for (const Vector3& v : h.above.mesh().vertices) EXPECT_GE(glm::dot(v - c.point, n), -1e-5f);
    for (const Vector3& v : h.below.mesh().vertices) EXPECT_LE(glm::dot(v - c.point, n), 1e-5f);
  }
}

TEST(HullSplit, HalfSpaceVolumeMatchesGeometry) {
  // The plane x = 0.3 leaves 0.2 of a unit cube above it.
  const Hull::Halves h = Hull(MakeBox({1, 1, 1})).Split({0.3f, 0, 0}, {1, 0, 0});
  EXPECT_NEAR(SignedVolume(h.above.mesh()), 0.2, 1e-5);
  EXPECT_NEAR(CapArea(h.above.mesh(), CapTriangles(h.above.mesh(), {0.3f, 0, 0}, {-1, 0, 0})), 1.0, 1e-5);
}

TEST(HullSplit, ConcaveMeshLeavesSeveralCapLoops) {
  // The cut y = 2 crosses both arms.
  const MeshData u = UShape();
  ASSERT_EQ(ClosedFault(u), "");
  ASSERT_NEAR(SignedVolume(u), 7.0, 1e-6);
  const Hull::Halves h = Hull(u).Split({0, 2, 0}, {0, 1, 0});
  EXPECT_EQ(ClosedFault(h.above.mesh()), "");
  EXPECT_EQ(ClosedFault(h.below.mesh()), "");
  EXPECT_NEAR(SignedVolume(h.above.mesh()), 2.0, 1e-5);
  EXPECT_NEAR(SignedVolume(h.below.mesh()), 5.0, 1e-5);
  const auto capsAbove = CapTriangles(h.above.mesh(), {0, 2, 0}, {0, -1, 0});
  const auto capsBelow = CapTriangles(h.below.mesh(), {0, 2, 0}, {0, 1, 0});
  EXPECT_EQ(meshtest::Components(h.above.mesh(), capsAbove), 2);
  EXPECT_EQ(meshtest::Components(h.below.mesh(), capsBelow), 2);
  EXPECT_NEAR(CapArea(h.above.mesh(), capsAbove), 2.0, 1e-5);
}

TEST(HullSplit, CutThroughATubeFillsACapWithAHole) {
  // A square tube around the z axis: outer 4 x 4, inner 2 x 2, length 4.
  using V = Vector2;
  const MeshData tube =
      meshtest::Extrude({{V(-2, -2), V(2, -2), V(1, -1), V(-1, -1)},
                         {V(2, -2), V(2, 2), V(1, 1), V(1, -1)},
                         {V(2, 2), V(-2, 2), V(-1, 1), V(1, 1)},
                         {V(-2, 2), V(-2, -2), V(-1, -1), V(-1, 1)}},
                        {{V(-2, -2), V(2, -2), V(2, 2), V(-2, 2)}, {V(-1, -1), V(-1, 1), V(1, 1), V(1, -1)}}, 4);
  ASSERT_EQ(ClosedFault(tube), "");
  ASSERT_NEAR(SignedVolume(tube), 48.0, 1e-5);
  // Oblique as well as square cuts: the cap is an annulus in both.
  for (const Vector3 n : {Vector3(0, 0, 1), Vector3(0.2f, -0.1f, 1)}) {
    const Hull::Halves h = Hull(tube).Split({0, 0, 2}, n);
    EXPECT_EQ(ClosedFault(h.above.mesh()), "");
    EXPECT_EQ(ClosedFault(h.below.mesh()), "");
    EXPECT_NEAR(SignedVolume(h.above.mesh()) + SignedVolume(h.below.mesh()), 48.0, 1e-4);
    const auto caps = CapTriangles(h.above.mesh(), {0, 0, 2}, -n);
    const double expected = 12.0 / glm::normalize(n).z;  // the annulus seen through the slant
    EXPECT_NEAR(CapArea(h.above.mesh(), caps), expected, 1e-4);
  }
}

struct PlanarUv : engine::mesh::UvMapper {
  Vector2 Map(const Vector3& p, const Vector3& n) const override { return Vector2(p.x * 0.5f + n.y, p.z * 0.5f); }
};
struct SideColor : engine::mesh::ColorMapper {
  Color Map(const Vector3& p, const Vector3&) const override { return p.x > 0 ? Color(1, 0, 0) : Color(0, 1, 0); }
};

TEST(HullSplit, CapVerticesTakeUvsAndColoursFromTheMappers) {
  const Hull cube(MakeBox({1, 1, 1}));
  const PlanarUv uv;
  const SideColor colour;
  const Hull::Halves h = cube.Split({0, 0.1f, 0}, {0, 1, 0}, true, &uv, &colour);
  int capVertices = 0;
  for (const Hull* piece : {&h.above, &h.below}) {
    const MeshData& m = piece->mesh();
    ASSERT_EQ(m.uvs.size(), m.vertices.size());
    ASSERT_EQ(m.colors.size(), m.vertices.size());
    const Vector3 capNormal = piece == &h.above ? Vector3(0, -1, 0) : Vector3(0, 1, 0);
    for (size_t i = 0; i < m.vertices.size(); ++i) {
      if (m.normals[i] != capNormal || std::abs(m.vertices[i].y - 0.1f) > 1e-6f) continue;
      ++capVertices;
      EXPECT_EQ(m.uvs[i], uv.Map(m.vertices[i], capNormal));
      EXPECT_EQ(m.colors[i], colour.Map(m.vertices[i], capNormal));
    }
  }
  EXPECT_GE(capVertices, 8);  // four corners on each cap at least

  // Without mappers caps are white with a planar projection; side vertices keep the mesh's uvs.
  const Hull::Halves plain = cube.Split({0, 0.1f, 0}, {0, 1, 0});
  const MeshData& m = plain.above.mesh();
  for (size_t i = 0; i < m.vertices.size(); ++i) {
    EXPECT_EQ(m.colors[i], Color::White());
    if (m.normals[i] == Vector3(1, 0, 0) && m.vertices[i].y > 0.4f) {
      EXPECT_TRUE(m.uvs[i].y == 1.0f) << "top corner of the +x face keeps v = 1";
    }
  }
}

// Cuts the sphere by three random planes near its centre, every piece by every plane.
std::vector<Hull> CutSphere(const MeshData& sphere, unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> unit(-1, 1);
  std::vector<Hull> pieces{Hull(sphere)};
  for (int cut = 0; cut < 3; ++cut) {
    Vector3 n(unit(rng), unit(rng), unit(rng));
    if (glm::length(n) < 0.1f) n = Vector3(0, 1, 0);
    const Vector3 p(unit(rng) * 0.1f, unit(rng) * 0.1f, unit(rng) * 0.1f);
    std::vector<Hull> next;
    for (const Hull& piece : pieces) {
      Hull::Halves h = piece.Split(p, n);
      for (Hull* half : {&h.above, &h.below})
        if (!half->IsEmpty()) next.push_back(std::move(*half));
    }
    pieces = std::move(next);
  }
  return pieces;
}

TEST(HullSplit, SphereCutIntoSeveralLargePieces) {
  const MeshData sphere = MakeUvSphere(1, 11, 25);
  ASSERT_EQ(sphere.triangleCount(), 500u);
  ASSERT_EQ(ClosedFault(sphere), "");
  const double total = SignedVolume(sphere);
  const std::vector<Hull> pieces = CutSphere(sphere, 20261218);
  EXPECT_GE(pieces.size(), 6u);
  double sum = 0;
  for (const Hull& piece : pieces) {
    EXPECT_EQ(ClosedFault(piece.mesh()), "");
    EXPECT_GT(piece.mesh().vertices.size(), 40u);
    const double v = SignedVolume(piece.mesh());
    EXPECT_GT(v, 0);
    sum += v;
  }
  EXPECT_NEAR(sum, total, 1e-4);
}

TEST(HullSplit, RepeatedCutsStayClosedForManySeeds) {
  const MeshData sphere = MakeUvSphere(1, 11, 25);
  const double total = SignedVolume(sphere);
  for (unsigned seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    double sum = 0;
    for (const Hull& piece : CutSphere(sphere, seed)) {
      ASSERT_EQ(ClosedFault(piece.mesh()), "");
      sum += SignedVolume(piece.mesh());
    }
    EXPECT_NEAR(sum, total, 1e-4);
  }
}

// A flat face the plane crosses (an earlier cap, a box side) is cut as one polygon: cutting its
// triangles one by one leaves a point on every inner edge crossed, and those pile up cut after
// cut (a 480-triangle sphere cut by five planes grew to over 8,000 triangles that way).
TEST(HullSplit, CutsThroughEarlierCapsAddNoInnerPoints) {
  struct Case {
    const char* name;
    MeshData mesh;
    size_t maxTotal;     // triangles of all pieces together
    size_t maxPerPiece;  // triangles of any one piece
  };
  const Case cases[] = {
      {"480-triangle sphere", MakeUvSphere(1, 13, 20), 7 * 480, 480},
      {"box", MakeBox({2, 1, 1}), 600, 60},
  };
  for (const Case& c : cases)
    for (unsigned seed = 1; seed <= 5; ++seed) {
      SCOPED_TRACE(std::string(c.name) + " seed " + std::to_string(seed));
      std::mt19937 rng(seed);
      std::normal_distribution<float> g;
      std::uniform_real_distribution<float> off(-0.2f, 0.2f);
      std::vector<Hull::Plane> planes;
      for (int k = 0; k < 5; ++k)
        planes.push_back({{off(rng), off(rng), off(rng)}, glm::normalize(Vector3(g(rng), g(rng), g(rng)))});
      const double volume = SignedVolume(c.mesh);
      const std::vector<Hull> pieces = Hull(c.mesh).SplitAll(planes);
      EXPECT_GE(pieces.size(), 8u);
      size_t total = 0;
      double sum = 0;
      for (const Hull& piece : pieces) {
        ASSERT_EQ(ClosedFault(piece.mesh()), "");
        EXPECT_LE(piece.mesh().triangleCount(), c.maxPerPiece);
        total += piece.mesh().triangleCount();
        sum += SignedVolume(piece.mesh());
      }
      EXPECT_LE(total, c.maxTotal);
      EXPECT_NEAR(sum, volume, 1e-4);
    }
}

// A piece keeps its flat faces from cut to cut (sides copied whole, halves of split sides, caps):
// a box cut by axis planes, generation after generation, leaves boxes of eight corners and twelve
// triangles. A face not carried on would be cut triangle by triangle and gain points.
TEST(HullSplit, AxisCutsOfABoxLeaveBoxes) {
  struct Cut {
    Hull::Plane plane;
    size_t pieces;  // after it
  };
  // The last plane crosses only the pieces below the first.
  const Cut cuts[] = {{{{0.3f, 0, 0}, {1, 0, 0}}, 2},
                      {{{0, 0.1f, 0}, {0, 1, 0}}, 4},
                      {{{0, 0, -0.2f}, {0, 0, -1}}, 8},
                      {{{-0.1f, 0, 0}, {1, 0, 0}}, 12}};
  std::vector<Hull> pieces{Hull(MakeBox({1, 1, 1}))};
  int generation = 0;
  for (const Cut& cut : cuts) {
    std::vector<Hull> next;
    for (const Hull& piece : pieces)
      for (Hull& part : piece.SplitAll({cut.plane})) next.push_back(std::move(part));
    pieces = std::move(next);
    ++generation;
    double volume = 0;
    for (const Hull& piece : pieces) {
      SCOPED_TRACE("after cut " + std::to_string(generation));
      EXPECT_EQ(ClosedFault(piece.mesh()), "");
      EXPECT_EQ(piece.mesh().triangleCount(), 12u);
      const std::vector<int> welded = meshtest::Weld(piece.mesh());
      EXPECT_EQ(std::set<int>(welded.begin(), welded.end()).size(), 8u);
      volume += SignedVolume(piece.mesh());
    }
    EXPECT_EQ(pieces.size(), cut.pieces);
    EXPECT_NEAR(volume, 1.0, 1e-5);
  }
}

// Pieces of real breaks that one more cut left with a seam: two faces at a crease each keeping a
// sliver between the same points, an earlier cap's zero-area triangles cut into a fin, a face cut
// down to a zero-area sliver and left unfilled (a hole), a plane only touching the piece split it
// into two open shells, micro-triangles a rounding apart. Each cut now leaves every edge used
// once each way.
TEST(HullSplit, CutsThroughSliversLeaveNoSeam) {
  for (const meshtest::SeamCase& c : meshtest::SeamCases()) {
    SCOPED_TRACE(c.what);
    const MeshData mesh = c.Mesh();
    ASSERT_EQ(ClosedFault(mesh), "");
    const Hull::Halves h = Hull(mesh).Split(c.point, c.normal);
    ASSERT_FALSE(h.above.IsEmpty() && h.below.IsEmpty());
    for (const Hull* half : {&h.above, &h.below}) {
      if (!half->IsEmpty()) {
        EXPECT_EQ(ClosedFault(half->mesh()), "");
      }
    }
    const double volume = SignedVolume(mesh);
    EXPECT_NEAR(SignedVolume(h.above.mesh()) + SignedVolume(h.below.mesh()), volume, 1e-5 * volume);
  }
}

// A mesh may come with fins far from the first plane (a pair of slivers on three points of a
// line). The cut copies the triangles there whole, and the fins must still go, leaving the
// piece the plain box's piece.
TEST(HullSplit, FinsAwayFromTheFirstCutGoToo) {
  const MeshData box = MakeBox({2, 2, 2});
  MeshData finned = box;
  const uint32_t base = uint32_t(finned.vertices.size());
  for (const Vector3& p : {Vector3(1, 0.9f, -0.5f), Vector3(1, 0.9f, 0), Vector3(1, 0.9f, 0.5f)}) {
    finned.vertices.push_back(p);
    finned.normals.emplace_back(1, 0, 0);
    finned.uvs.emplace_back(0, 0);
    finned.colors.push_back(Color::White());
  }
  finned.triangles.insert(finned.triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 1});
  ASSERT_EQ(ClosedFault(finned), "");
  const Hull::Halves plain = Hull(box).Split({-0.5f, 0, 0}, {1, 0, 0});
  const Hull::Halves h = Hull(finned).Split({-0.5f, 0, 0}, {1, 0, 0});
  EXPECT_EQ(h.above.mesh().triangleCount(), plain.above.mesh().triangleCount());
  EXPECT_EQ(ClosedFault(h.above.mesh()), "");
  // And once more: the piece, free of them, is cut as cleanly.
  EXPECT_EQ(h.above.Split({0.5f, 0, 0}, {1, 0, 0}).above.mesh().triangleCount(),
            plain.above.Split({0.5f, 0, 0}, {1, 0, 0}).above.mesh().triangleCount());
}

// A break cuts every piece by planes through one point: the creases of earlier caps pass through
// it, so later planes meet points lying on them within rounding and slivers along them. Two
// planes, then four on every piece, as a target breaks.
TEST(HullSplit, BreaksByPlanesThroughOnePointLeaveClosedPieces) {
  const MeshData u = meshtest::WithFlatNormals(UShape());
  struct Case {
    const char* name;
    MeshData mesh;
    Vector3 centre;
    unsigned firstSeed, lastSeed;  // runs that left seams before
  };
  const Case cases[] = {
      {"box", MakeBox({1, 0.5f, 0.3f}), {0, 0, 0}, 66, 78},
      {"U", u, {1.5f, 1.5f, 0.5f}, 8, 12},
      {"sphere", MakeUvSphere(0.5f, 9, 12), {0, 0, 0}, 482, 482},
  };
  for (const Case& c : cases)
    for (unsigned seed = c.firstSeed; seed <= c.lastSeed; ++seed) {
      SCOPED_TRACE(std::string(c.name) + " seed " + std::to_string(seed));
      std::mt19937 rng(seed);
      std::normal_distribution<float> g;
      std::uniform_real_distribution<float> off(-0.05f, 0.05f);
      const Vector3 centre = c.centre + (seed % 2 ? Vector3(off(rng), off(rng), off(rng)) : Vector3(0));
      std::vector<Hull> pieces{Hull(c.mesh)};
      for (int planes : {2, 4}) {
        std::vector<Hull::Plane> cut;
        for (int k = 0; k < planes; ++k) cut.push_back({centre, glm::normalize(Vector3(g(rng), g(rng), g(rng)))});
        std::vector<Hull> next;
        for (const Hull& piece : pieces)
          for (Hull& part : piece.SplitAll(cut)) next.push_back(std::move(part));
        pieces = std::move(next);
      }
      double sum = 0;
      for (const Hull& piece : pieces) {
        ASSERT_EQ(ClosedFault(piece.mesh()), "");
        sum += SignedVolume(piece.mesh());
      }
      const double volume = SignedVolume(c.mesh);
      EXPECT_NEAR(sum, volume, 1e-5 * volume);
    }
}

// Splitting by a list of planes is splitting every piece by each plane in turn, above first.
TEST(HullSplit, SplitAllIsEveryPieceByEachPlaneInTurn) {
  const Hull sphere(MakeUvSphere(1, 11, 25));
  const std::vector<Hull::Plane> planes = {
      {{0, 0, 0}, {1, 0.2f, 0.3f}}, {{0.1f, 0, 0}, {0, 1, 0.1f}}, {{0, 0, 5}, {0, 0, 1}}};  // the last misses
  std::vector<Hull> byHand{sphere};
  for (const Hull::Plane& p : planes) {
    std::vector<Hull> next;
    for (const Hull& h : byHand) {
      auto halves = h.Split(p.point, p.normal);
      for (Hull* half : {&halves.above, &halves.below})
        if (!half->IsEmpty()) next.push_back(*half);
    }
    byHand = next;
  }
  const std::vector<Hull> all = sphere.SplitAll(planes);
  ASSERT_EQ(all.size(), byHand.size());
  ASSERT_EQ(all.size(), 4u);
  for (size_t i = 0; i < all.size(); ++i) {
    EXPECT_EQ(all[i].mesh().vertices, byHand[i].mesh().vertices);
    EXPECT_EQ(all[i].mesh().triangles, byHand[i].mesh().triangles);
  }
  EXPECT_TRUE(Hull().SplitAll(planes).empty());
  EXPECT_EQ(sphere.SplitAll({}).size(), 1u);
}

TEST(HullSplit, PlaneThatMissesLeavesOneSideEmpty) {
  const Hull cube(MakeBox({1, 1, 1}));
  struct Case {
    Vector3 point, normal;
    bool aboveEmpty;
  };
  const Case cases[] = {{{0, 2, 0}, {0, 1, 0}, true},
                        {{0, -2, 0}, {0, 1, 0}, false},
                        // Touching a corner or a face only: everything stays with the cube.
                        {{0.5f, 0.5f, 0.5f}, {1, 1, 1}, true},
                        {{-0.5f, -0.5f, 0.5f}, {-1, -1, 1}, true},
                        {{0, 0.5f, 0}, {0, 1, 0}, true},
                        {{0, -0.5f, 0}, {0, 1, 0}, false}};
  for (const auto& c : cases) {
    const Hull::Halves h = cube.Split(c.point, c.normal);
    EXPECT_EQ(h.above.IsEmpty(), c.aboveEmpty);
    EXPECT_EQ(h.below.IsEmpty(), !c.aboveEmpty);
    const Hull& whole = c.aboveEmpty ? h.below : h.above;
    EXPECT_EQ(whole.mesh().triangleCount(), 12u);
    EXPECT_NEAR(SignedVolume(whole.mesh()), 1.0, 1e-6);
  }
  EXPECT_TRUE(Hull().IsEmpty());
  EXPECT_TRUE(Hull().Split({0, 0, 0}, {0, 1, 0}).below.IsEmpty());
}

TEST(HullSplit, OpenCutWhenNotFilled) {
  const Hull::Halves h = Hull(MakeBox({1, 1, 1})).Split({0, 0, 0}, {0, 0, 1}, false);
  EXPECT_NE(ClosedFault(h.above.mesh()), "");
  EXPECT_NEAR(SignedVolume(h.above.mesh()) + SignedVolume(h.below.mesh()), 1.0, 0.6);
}

TEST(HullSplit, HullToMeshFillsEveryAttribute) {
  MeshData bare;
  bare.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  bare.triangles = {0, 2, 1, 0, 1, 3, 0, 3, 2, 1, 2, 3};
  const MeshData out = Hull(bare).ToMesh();
  EXPECT_EQ(out.normals.size(), 4u);
  EXPECT_EQ(out.uvs.size(), 4u);
  EXPECT_EQ(out.colors.size(), 4u);
  EXPECT_EQ(ClosedFault(out), "");
  // A bad index makes an empty hull rather than a read out of bounds.
  bare.triangles.push_back(9);
  bare.triangles.insert(bare.triangles.end(), {1, 2});
  EXPECT_TRUE(Hull(bare).IsEmpty());
}

}  // namespace

namespace {

TEST(MeshConvert, RoundTripThroughTheRendererMesh) {
  const engine::mesh::MeshData box = engine::mesh::MakeBox({1, 2, 3});
  engine::Mesh rendered("piece");
  engine::mesh::ToRenderMesh(box, rendered);
  EXPECT_EQ(rendered.Validate(), "");
  EXPECT_EQ(rendered.triangleCount(), 12u);
  EXPECT_NEAR(rendered.bounds().size().y, 2.0f, 1e-6f);
  const engine::mesh::MeshData back = engine::mesh::FromRenderMesh(rendered);
  EXPECT_EQ(back.vertices, box.vertices);
  EXPECT_EQ(back.triangles, box.triangles);
  EXPECT_EQ(back.uvs, box.uvs);
}

}  // namespace
