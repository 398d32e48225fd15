#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <string>
#include <utility>

#include "engine/mesh/Hull.h"
#include "engine/physics/ConvexHull.h"

// The hull's triangles (what its volume, and anything drawing or exporting the hull, reads)
// against its planes (what rays and the simulation read).

namespace {

using engine::Vector3;
using engine::mesh::MeshData;
using engine::physics::ConvexHull;
using engine::physics::exact::Plane;
using glm::dvec3;

struct Solid {
  double volume = 0, area = 0;
};

// The solid the planes bound, from the planes alone: each plane's face is a square far larger
// than the solid, clipped by every other plane; the volume is the sum of d x area / 3 over the
// faces.
Solid PlanesSolid(const std::vector<Plane>& planes, double reach) {
  Solid solid;
  for (size_t i = 0; i < planes.size(); ++i) {
    const dvec3 n = planes[i].n;
    const dvec3 u = glm::normalize(glm::cross(n, std::abs(n.x) < 0.6 ? dvec3(1, 0, 0) : dvec3(0, 1, 0)));
    const dvec3 w = glm::cross(n, u);
    const dvec3 o = n * planes[i].d;
    std::vector<dvec3> face = {o + (u + w) * reach, o + (w - u) * reach, o - (u + w) * reach, o + (u - w) * reach};
    std::vector<dvec3> kept;
    for (size_t j = 0; j < planes.size() && !face.empty(); ++j) {
      const auto above = [&](const dvec3& x) { return glm::dot(planes[j].n, x) - planes[j].d; };
      if (j == i || std::none_of(face.begin(), face.end(), [&](const dvec3& x) { return above(x) > 0; })) continue;
      kept.clear();
      for (size_t k = 0; k < face.size(); ++k) {
        const dvec3 &a = face[k], &b = face[(k + 1) % face.size()];
        const double da = above(a), db = above(b);
        if (da <= 0) kept.push_back(a);
        if ((da <= 0) != (db <= 0)) kept.push_back(a + (b - a) * (da / (da - db)));
      }
      std::swap(face, kept);
    }
    dvec3 area(0);
    for (size_t k = 0; k < face.size(); ++k) area += glm::cross(face[k], face[(k + 1) % face.size()]) / 2.0;
    solid.volume += glm::dot(area, n) * planes[i].d / 3;
    solid.area += glm::length(area);
  }
  return solid;
}

struct Shape {
  std::string name;
  std::vector<Vector3> points;
  double volume = 0;  // the closed mesh's own volume, for a cut piece
};

// A mesh cut by `cuts` planes through points near its centre, each piece by each plane in turn.
std::vector<Shape> CutPieces(const std::string& name, const MeshData& mesh, int cuts, unsigned seed,
                             float spread = 0.3f) {
  std::mt19937 rng(seed);
  std::normal_distribution<float> g;
  std::uniform_real_distribution<float> off(-spread, spread);
  std::vector<engine::mesh::Hull> pieces{engine::mesh::Hull(mesh)};
  for (int k = 0; k < cuts; ++k) {
    const Vector3 n = glm::normalize(Vector3(g(rng), g(rng), g(rng)) + Vector3(1e-3f, 0, 0));
    const Vector3 at(off(rng), off(rng), off(rng));
    std::vector<engine::mesh::Hull> next;
    for (const engine::mesh::Hull& h : pieces) {
      auto halves = h.Split(at, n);
      for (engine::mesh::Hull* half : {&halves.above, &halves.below})
        if (!half->IsEmpty()) next.push_back(std::move(*half));
    }
    pieces = std::move(next);
  }
  std::vector<Shape> shapes;
  for (size_t i = 0; i < pieces.size(); ++i)
    shapes.push_back({name + " seed " + std::to_string(seed) + " piece " + std::to_string(i), pieces[i].mesh().vertices,
                      engine::mesh::SignedVolume(pieces[i].mesh())});
  return shapes;
}

// Point sets: a cube's faces strewn with points (each also repeated and nudged by a float step),
// a lattice (rows of collinear points on every face), a ball's surface with repeats, and a slab
// a thousandth as thick as it is wide.
std::vector<Shape> PointSets() {
  std::vector<Shape> sets;
  std::mt19937 rng(9);
  std::uniform_real_distribution<float> u(-1, 1);
  std::normal_distribution<float> g;
  Shape cube{"strewn cube", {}};
  for (int i = 0; i < 8; ++i) cube.points.emplace_back(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
  for (int i = 0; i < 300; ++i) {
    Vector3 p(u(rng), u(rng), u(rng));
    p[i % 3] = (i & 4) ? 1.0f : -1.0f;
    cube.points.insert(cube.points.end(), {p, p, p + Vector3(0, 1e-7f, 1e-7f) * float(i % 2)});
  }
  sets.push_back(cube);
  Shape lattice{"lattice", {}};
  for (int x = 0; x < 5; ++x)
    for (int y = 0; y < 4; ++y)
      for (int z = 0; z < 6; ++z) lattice.points.emplace_back(0.3f * float(x), 0.25f * float(y) - 7, 0.2f * float(z));
  sets.push_back(lattice);
  Shape ball{"ball with repeats", {}};
  for (int i = 0; i < 400; ++i) {
    const Vector3 p = glm::normalize(Vector3(g(rng), g(rng), g(rng)) + Vector3(1e-3f, 0, 0)) * 3.0f;
    ball.points.push_back(p);
    if (i % 3 == 0) ball.points.push_back(p);
  }
  sets.push_back(ball);
  Shape slab{"slab", {}};
  for (int i = 0; i < 200; ++i) slab.points.emplace_back(u(rng), u(rng), 1e-3f * float(i % 2));
  sets.push_back(slab);
  return sets;
}

std::vector<Shape> AllShapes() {
  std::vector<Shape> all;
  const auto add = [&](std::vector<Shape> more) {
    for (Shape& s : more) all.push_back(std::move(s));
  };
  // The sphere cut by a plane, then each half by another: the pieces that showed the fault.
  for (unsigned seed = 0; seed < 24; ++seed)
    add(CutPieces("sphere, 2 cuts", engine::mesh::MakeUvSphere(1, 11, 25), 2, seed));
  for (unsigned seed = 0; seed < 4; ++seed)
    add(CutPieces("sphere, 3 cuts", engine::mesh::MakeUvSphere(1, 11, 25), 3, seed));
  for (unsigned seed = 0; seed < 6; ++seed)
    add(CutPieces("dense sphere, 2 cuts", engine::mesh::MakeUvSphere(1.5f, 20, 32), 2, seed));
  for (unsigned seed = 0; seed < 6; ++seed) add(CutPieces("box, 3 cuts", engine::mesh::MakeBox({2, 1, 0.5f}), 3, seed));
  // Cuts far from the centre leave thin caps and slivers of the box's corners.
  for (unsigned seed = 0; seed < 6; ++seed)
    add(CutPieces("box, far cuts", engine::mesh::MakeBox({1, 1, 1}), 3, seed, 0.49f));
  add(PointSets());
  return all;
}

TEST(ConvexHullTriangles, CloseTheHullOnItsFacetsWithoutFolds) {
  for (const Shape& shape : AllShapes()) {
    SCOPED_TRACE(shape.name);
    const ConvexHull hull = ConvexHull::Compute(shape.points);
    ASSERT_FALSE(hull.empty());
    dvec3 lo(hull.vertices[0]), hi(hull.vertices[0]);
    for (const Vector3& v : hull.vertices) lo = glm::min(lo, dvec3(v)), hi = glm::max(hi, dvec3(v));
    const double size = glm::length(hi - lo);
    // The hull counts points this near it as on it (its size measure includes the distance from
    // the origin), and its facets' corners lie this near their plane.
    const double onHull = 1e-6 * std::max({size, glm::length(lo), glm::length(hi)}), onFacet = 4 * onHull;

    // A closed surface: every edge once each way, every corner on it.
    std::map<std::pair<uint32_t, uint32_t>, int> edges;
    for (size_t t = 0; t < hull.triangles.size(); t += 3)
      for (int k = 0; k < 3; ++k) ++edges[{hull.triangles[t + k], hull.triangles[t + (k + 1) % 3]}];
    for (const auto& [edge, count] : edges) {
      ASSERT_EQ(count, 1) << "edge " << edge.first << "-" << edge.second;
      ASSERT_EQ(edges.count({edge.second, edge.first}), 1u) << "edge " << edge.first << "-" << edge.second;
    }
    std::vector<char> used(hull.vertices.size(), 0);
    for (uint32_t i : hull.triangles) used[i] = 1;
    EXPECT_EQ(std::count(used.begin(), used.end(), 0), 0) << "a corner no triangle uses";

    // Each triangle keeps to one facet, and its own plane (from its float corners) has every
    // corner under it, so it is wound outward and folds nowhere. The tolerance is what float
    // rounding tilts the plane of a triangle on the shortest edges cutting makes (corners a
    // ten-thousandth of the size apart: a thousandth of a radian) across a facet.
    double worst = 0;
    for (size_t t = 0; t < hull.triangles.size(); t += 3) {
      const dvec3 a(hull.vertices[hull.triangles[t]]), b(hull.vertices[hull.triangles[t + 1]]),
          c(hull.vertices[hull.triangles[t + 2]]);
      const dvec3 n = glm::cross(b - a, c - a);
      ASSERT_GT(glm::length(n), 0) << "triangle " << t / 3 << " has no area";
      double off = INFINITY;
      for (const Plane& p : hull.planes)
        off = std::min(off, std::max({std::abs(glm::dot(p.n, a) - p.d), std::abs(glm::dot(p.n, b) - p.d),
                                      std::abs(glm::dot(p.n, c) - p.d)}));
      ASSERT_LE(off, onFacet) << "triangle " << t / 3 << " spans two facets";
      for (const Vector3& v : hull.vertices) worst = std::max(worst, glm::dot(glm::normalize(n), dvec3(v) - a));
    }
    EXPECT_LE(worst, 3e-4 * size);

    // The volume: a cut piece's is its mesh's. The planes enclose every corner and stand at
    // most a facet's spread outside the corners' hull.
    const double volume = hull.Volume();
    if (shape.volume > 0) {
      EXPECT_NEAR(volume, shape.volume, 1e-6 * shape.volume);
    }
    const Solid planes = PlanesSolid(hull.planes, 4 * (size + glm::length(lo) + glm::length(hi)));
    EXPECT_LE(volume, planes.volume * (1 + 1e-9));
    EXPECT_GE(volume, planes.volume * (1 - 1e-6) - onFacet * planes.area);
  }
}

}  // namespace
