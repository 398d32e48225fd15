/*
 * Checks convex hulls built from point lists, first on pieces of cut meshes and then on a crowded
 * cube. Each piece's hull is held against the piece's own points and volume; the piece then
 * becomes a convex collider in a running world, where ray hits must match a double-precision test
 * of its triangles. Every random engine has a fixed seed, and the cutting and the rays draw from
 * separate ones.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "PhysicsFixture.h"
#include "engine/core/World.h"
#include "engine/mesh/Hull.h"
#include "engine/physics/ConvexHull.h"
#include "engine/physics/ExactRay.h"

namespace {

using namespace phystest;
using engine::mesh::Hull;
using engine::mesh::MeshData;
using glm::dvec3;

// Nearest hit of a ray on a closed convex mesh's own triangles: the exact answer a convex
// collider of that mesh must give.
bool ReferenceHit(const MeshData& m, const dvec3& o, const dvec3& d, double& best) {
  // Infinity stands for no hit yet, so the first triangle hit always replaces it and the return
  // value needs no separate flag.
  best = std::numeric_limits<double>::infinity();
  for (size_t i = 0; i + 2 < m.triangles.size(); i += 3) {
    double t = 0;
    dvec3 n;
    if (exact::RayTriangle(o, d, dvec3(m.vertices[m.triangles[i]]), dvec3(m.vertices[m.triangles[i + 1]]),
                           dvec3(m.vertices[m.triangles[i + 2]]), 1e9, t, n) &&
        t < best)
      best = t;
  }
  return best < std::numeric_limits<double>::infinity();
}

Vector3 RandomNormal(std::mt19937& rng) {
  std::normal_distribution<float> g;
  Vector3 n(g(rng), g(rng), g(rng));
  // A vector too short to normalise reliably becomes the x axis, so callers always get unit
  // length.
  return glm::length(n) > 1e-3f ? glm::normalize(n) : Vector3(1, 0, 0);
}

struct CutCase {
  const char* name;
  MeshData mesh;
  int cuts;  // every piece by every plane, through points near the centre
  unsigned seed;
  std::vector<Vector3> fixedNormals;  // used before random ones
};

// Each plane cuts every piece made so far, so three cuts give at most 2 x 2 x 2 = 8 pieces. Empty
// halves are dropped, which is why there can be fewer.
std::vector<Hull> CutAll(const CutCase& c) {
  std::mt19937 rng(c.seed);
  std::uniform_real_distribution<float> off(-0.3f, 0.3f);
  std::vector<Hull> pieces{Hull(c.mesh)};
  for (int k = 0; k < c.cuts; ++k) {
    // A fixed normal goes with a plane through the origin and draws nothing from the generator;
    // later cuts are random in both.
    const Vector3 n = size_t(k) < c.fixedNormals.size() ? c.fixedNormals[size_t(k)] : RandomNormal(rng);
    const Vector3 p = size_t(k) < c.fixedNormals.size() ? Vector3(0) : Vector3(off(rng), off(rng), off(rng));
    std::vector<Hull> next;
    for (const Hull& h : pieces) {
      auto halves = h.Split(p, n);
      for (Hull* half : {&halves.above, &halves.below})
        if (!half->IsEmpty()) next.push_back(std::move(*half));
    }
    pieces = std::move(next);
  }
  return pieces;
}

// Convex meshes cut by oblique planes: each piece's hull holds every piece point inside its
// planes, and every ray through the world agrees with the piece's own triangles.
TEST(ConvexPieces, RaysOnObliquelyCutPiecesAreExact) {
  std::vector<CutCase> cases;
  cases.push_back({"sphere by (1, 0.2, 0.3)", engine::mesh::MakeUvSphere(1, 11, 25), 1, 1, {{1, 0.2f, 0.3f}}});
  cases.push_back({"dense sphere, 3 random planes", engine::mesh::MakeUvSphere(1.5f, 20, 32), 3, 7, {}});
  cases.push_back({"coarse sphere, 4 random planes", engine::mesh::MakeUvSphere(0.5f, 6, 8), 4, 3, {}});
  cases.push_back({"box, 3 random planes", engine::mesh::MakeBox({2, 1, 0.5f}), 3, 11, {}});
  // The name matters here: its leading 'f' is what places these pieces at (300, -40, 900) below.
  cases.push_back({"far sphere, 2 random planes", engine::mesh::MakeUvSphere(2, 12, 20), 2, 5, {}});
  for (unsigned seed = 20; seed < 26; ++seed)
    cases.push_back({"sphere, 2 random planes", engine::mesh::MakeUvSphere(1, 11, 25), 2, seed, {}});

  for (const CutCase& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " seed " + std::to_string(c.seed));
    Runtime rt;
    Install(rt);
    const std::vector<Hull> pieces = CutAll(c);
    ASSERT_GE(pieces.size(), 2u);
    std::mt19937 rng(c.seed * 31 + 1);
    std::uniform_real_distribution<float> unit(-1, 1), angle(0, 360);
    int hits = 0, rays = 0;
    for (size_t i = 0; i < pieces.size(); ++i) {
      const MeshData& m = pieces[i].mesh();
      const ConvexHull hull = ConvexHull::Compute(m.vertices);
      ASSERT_FALSE(hull.empty()) << "piece " << i;
      // Corners lie inside every plane; other points at most the hull's tolerance outside.
      auto worstOutside = [&](const std::vector<Vector3>& points) {
        // Starting from zero means points inside count as 0. With n = (1, 0, 0) and d = 1, a point
        // at x = 1.5 gives 0.5.
        double worst = 0;
        for (const Vector3& v : points)
          for (const auto& pl : hull.planes) worst = std::max(worst, glm::dot(pl.n, dvec3(v)) - pl.d);
        return worst;
      };
      Vector3 lo, hi;
      m.boundsOf(lo, hi);
      // Distance from the origin counts as well as extent, because float rounding grows with the
      // coordinates. A box from (0, 0, 0) to (1, 2, 2) has size 3.
      const double size = std::max({double(glm::length(hi - lo)), double(glm::length(lo)), double(glm::length(hi))});
      EXPECT_LE(worstOutside(hull.vertices), 1e-9) << "piece " << i << " has a corner outside its hull's planes";
      EXPECT_LE(worstOutside(m.vertices), 1e-6 * size) << "piece " << i << " has a point outside its hull's planes";
      EXPECT_NEAR(hull.Volume(), engine::mesh::SignedVolume(m), 1e-5 * std::abs(hull.Volume()) + 1e-9);

      // The piece stands far from the origin, turned, so the world path is exercised too.
      const Vector3 where = c.name[0] == 'f' ? Vector3(300, -40, 900) : Vector3(3, 1, 8);
      Entity* e = Place("piece", where, {angle(rng), angle(rng), angle(rng)});
      auto* mc = e->Add<ColliderMesh>();
      mc->SetConvex(true);
      mc->SetMesh(m.vertices, m.triangles);
      // The reference works in mesh space, so the world ray is carried back there in double
      // precision.
      const glm::dmat4 toLocal = glm::inverse(glm::dmat4(e->transform().localToWorld()));
      std::uniform_real_distribution<float> inX(lo.x, hi.x), inY(lo.y, hi.y), inZ(lo.z, hi.z);
      for (int r = 0; r < 60; ++r, ++rays) {
        // Aiming into the bounding box, not the piece itself, lets some rays miss, so false hits
        // are tested too.
        const Vector3 aimLocal(inX(rng), inY(rng), inZ(rng));
        const Vector3 aim = e->transform().TransformPoint(aimLocal);
        const Vector3 from = aim + RandomNormal(rng) * 6.0f;
        const Vector3 dir = glm::normalize(aim - from);
        const auto hit = Physics::Ray({from, dir}, 20);
        // The w of 1 moves the origin with the entity and the w of 0 only turns the direction.
        // Scale is 1, so distances along both rays compare directly.
        const dvec3 o(toLocal * glm::dvec4(dvec3(from), 1)), d(toLocal * glm::dvec4(dvec3(dir), 0));
        double t = 0;
        const bool expected = ReferenceHit(m, o, d, t);
        ASSERT_EQ(bool(hit), expected) << "piece " << i << " ray " << r << " reference t " << t;
        if (!hit) continue;
        ++hits;
        // The allowance grows with distance: at t = 6 it is 2e-4 x 7 = 0.0014.
        EXPECT_NEAR(hit->distance, t, 2e-4 * (1 + t)) << "piece " << i << " ray " << r;
        EXPECT_EQ(hit->collider, mc);
      }
      // All pieces of a case stand at the same spot, so each must go before the next or rays could
      // hit the wrong one.
      engine::DestroyNow(e);
    }
    EXPECT_GT(hits, rays / 4);  // the rays are aimed into the pieces' boxes
  }
}

TEST(ConvexPieces, NearlyFlatAndDuplicatePointsGiveCleanFacets) {
  // A cube whose faces carry many coplanar points, some nudged by float rounding.
  std::vector<Vector3> points;
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> u(-1, 1);
  // The bits of i choose the signs: i = 5 gives (1, -1, 1).
  for (int i = 0; i < 8; ++i) points.emplace_back(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
  for (int i = 0; i < 400; ++i) {
    Vector3 p(u(rng), u(rng), u(rng));
    // Pins one coordinate to a face: i = 4 sets y to 1, i = 3 sets x to -1.
    p[i % 3] = (i & 4) ? 1.0f : -1.0f;
    points.push_back(p);
    points.push_back(p);  // duplicates
    // Odd i shifts z by about one float step, which lifts a point off the z = 1 face when i = 5;
    // even i adds a third copy.
    points.push_back(p + Vector3(0, 0, 1e-7f) * float(i % 2));
  }
  const ConvexHull hull = ConvexHull::Compute(points);
  ASSERT_FALSE(hull.empty());
  // Points on one face must share one plane, nudged ones included, or there would be more than
  // six.
  EXPECT_EQ(hull.planes.size(), 6u);
  EXPECT_NEAR(hull.Volume(), 8.0, 1e-4);
  for (const auto& pl : hull.planes) {
    EXPECT_NEAR(pl.d, 1.0, 1e-6);
    // A unit normal's absolute parts sum to 1 only along an axis; a diagonal one gives about 1.73.
    EXPECT_NEAR(std::abs(pl.n.x) + std::abs(pl.n.y) + std::abs(pl.n.z), 1.0, 1e-6);
  }
}

}  // namespace
