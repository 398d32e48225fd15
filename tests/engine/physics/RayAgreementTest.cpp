// Random rays against many shapes, compared with brute-force references written independently
// of the engine's ray code (world-space planes from transformed corners, analytic spheres,
// sphere tracing for capsules, hulls from point triples, every triangle of a mesh).
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>

#include "PhysicsFixture.h"

namespace {

using namespace phystest;
using glm::dvec3;

// The closing checks scale with this count: 4000 rays demand more than 3600 compared and more than
// 800 with a hit.
constexpr int kRays = 4000;
// Half-width, in world units, of the band around edges, silhouettes and ray ends where float
// rounding may turn a hit into a miss.
constexpr double kEdge = 1e-4;

// The ray direction is unit length, so t is a distance. When nearEdge is set the caller drops the
// ray without reading t, which is why some returns pass -1.
struct RefHit {
  double t;
  bool nearEdge;  // the ray passes within kEdge of an edge or silhouette: left out
};

// A convex solid as outward planes (n . x <= d), clipped against the ray.
std::optional<RefHit> ClipPlanes(const std::vector<std::pair<dvec3, double>>& planes, const dvec3& o, const dvec3& d,
                                 double tMax) {
  // The ray is inside the solid from the last plane it enters (tIn) to the first it leaves (tOut).
  // For a slab from z 4.5 to 5.5 and a ray from the origin along +z, the front plane gives s =
  // 4.5, v = -1, t = 4.5, and the back plane gives s = -5.5, v = 1, t = 5.5.
  double tIn = -1e300, tOut = 1e300;
  size_t entry = planes.size();
  bool startsInside = true;
  for (size_t i = 0; i < planes.size(); ++i) {
    const auto& [n, dist] = planes[i];
    const double s = glm::dot(n, o) - dist, v = glm::dot(n, d);
    if (s > 0) startsInside = false;
    // A ray parallel to a plane never crosses it: outside that plane it misses the solid,
    // otherwise the plane sets no limit. This also keeps the division below from dividing by zero.
    if (v == 0) {
      if (s > 0) return std::nullopt;
      continue;
    }
    const double t = -s / v;
    if (v < 0 && t > tIn) {
      tIn = t;
      entry = i;
    } else if (v > 0 && t < tOut) {
      tOut = t;
    }
  }
  // Worked out before the misses are returned, so that a ray passing just outside a corner is left
  // out as well as one that just clips it.
  const bool grazing = std::abs(tOut - tIn) < kEdge;
  // An origin behind or on every plane counts as inside, and a solid is not hit from inside. If no
  // plane faces the ray, entry still holds its starting value and there is no entry point.
  if (startsInside || entry == planes.size()) return std::nullopt;
  if (tIn > tOut || tIn < 0 || tIn > tMax) {
    if (grazing) return RefHit{-1, true};
    return std::nullopt;
  }
  // Near an edge: the entry point is close to another face's plane.
  const dvec3 p = o + d * tIn;
  bool edge = grazing || std::abs(tIn - tMax) < kEdge || tIn < kEdge;
  for (size_t i = 0; i < planes.size(); ++i)
    if (i != entry && std::abs(glm::dot(planes[i].first, p) - planes[i].second) < kEdge) edge = true;
  return RefHit{tIn, edge};
}

// Three corners of each face span its plane, so any position, turn or scale in the transform is
// carried into the result. The rows of the table are the faces +x, -x, +y, -y, +z and -z.
std::vector<std::pair<dvec3, double>> BoxPlanes(const Transform& t, const Vector3& half) {
  // Faces from the transformed corners, not from any inverse matrix.
  auto corner = [&](int sx, int sy, int sz) {
    return dvec3(t.TransformPoint(Vector3(sx * half.x, sy * half.y, sz * half.z)));
  };
  const dvec3 centre(t.TransformPoint(Vector3(0)));
  std::vector<std::pair<dvec3, double>> planes;
  const int faces[6][3][3] = {{{1, -1, -1}, {1, 1, -1}, {1, -1, 1}}, {{-1, -1, -1}, {-1, 1, -1}, {-1, -1, 1}},
                              {{-1, 1, -1}, {1, 1, -1}, {-1, 1, 1}}, {{-1, -1, -1}, {1, -1, -1}, {-1, -1, 1}},
                              {{-1, -1, 1}, {1, -1, 1}, {-1, 1, 1}}, {{-1, -1, -1}, {1, -1, -1}, {-1, 1, -1}}};
  for (const auto& f : faces) {
    const dvec3 a = corner(f[0][0], f[0][1], f[0][2]), b = corner(f[1][0], f[1][1], f[1][2]),
                c = corner(f[2][0], f[2][1], f[2][2]);
    dvec3 n = glm::normalize(glm::cross(b - a, c - a));
    // The table's winding doesn't matter, because the normal is turned away from the centre here.
    // The first two rows both give a cross product along +x, which is right for the +x face and
    // gets flipped for the -x face.
    if (glm::dot(n, a - centre) < 0) n = -n;
    planes.emplace_back(n, glm::dot(n, a));
  }
  return planes;
}

// Closest distance between segments pq and ab (the textbook clamped solution).
double SegmentDistance(const dvec3& p, const dvec3& q, const dvec3& a, const dvec3& b) {
  // s runs along pq and t along ab, both from 0 to 1. The segment pq must have a length above
  // zero, since aa is a divisor; the caller passes a ray at least 50 long.
  const dvec3 d1 = q - p, d2 = b - a, r = p - a;
  const double aa = glm::dot(d1, d1), ee = glm::dot(d2, d2), f = glm::dot(d2, r);
  const double c = glm::dot(d1, r), bb = glm::dot(d1, d2), denom = aa * ee - bb * bb;
  // For nearly parallel segments denom goes to zero and many points are equally close, so s starts
  // at 0 and the steps below settle t and, if needed, s again.
  double s = denom > 1e-18 ? std::clamp((bb * f - c * ee) / denom, 0.0, 1.0) : 0.0;
  double t = ee > 0 ? (bb * s + f) / ee : 0.0;
  // When the best t falls off the end of ab, it is pinned to that end and s is solved again for
  // that fixed point. Keeping the old s would give too large a distance.
  if (t < 0) {
    t = 0;
    s = std::clamp(-c / aa, 0.0, 1.0);
  } else if (t > 1) {
    t = 1;
    s = std::clamp((bb - c) / aa, 0.0, 1.0);
  }
  return glm::length((p + d1 * s) - (a + d2 * t));
}

// The vectors run in parallel: index i means the same collider in colliders, in bounds and in the
// call to reference. A bound must enclose its whole collider, or a real hit is left out of the
// expected set and the counts disagree.
struct Scene {
  std::vector<Collider*> colliders;
  // Reference hit of one collider, or none.
  std::function<std::optional<RefHit>(size_t, const dvec3&, const dvec3&, double)> reference;
  // Bounding sphere of each collider, to skip far ones in the reference.
  std::vector<std::pair<dvec3, double>> bounds;
};

// Each ray is first run through the reference for every collider whose bounding sphere it reaches.
// Only if none of them is borderline are Physics::Ray and Physics::RayAll called and compared with
// the expected map.
void CheckAgainstReference(Scene& scene, std::mt19937& rng, const Vector3& lo, const Vector3& hi) {
  std::uniform_real_distribution<float> ux(lo.x, hi.x), uy(lo.y, hi.y), uz(lo.z, hi.z), unit(-1, 1), length(50, 100);
  int compared = 0, hits = 0, multi = 0;
  for (int r = 0; r < kRays; ++r) {
    Vector3 dir(unit(rng), unit(rng), unit(rng));
    // A very short vector has no dependable direction, and a zero one can't be normalized, so both
    // are replaced.
    if (glm::length(dir) < 0.05f) dir = Vector3(0, 0, 1);
    dir = glm::normalize(dir);
    const Ray ray{{ux(rng), uy(rng), uz(rng)}, dir};
    const float maxDistance = length(rng);
    // Normalized again in double, because a float unit vector is slightly off and the error in t
    // would grow with distance.
    const dvec3 o(ray.origin), d = glm::normalize(dvec3(ray.direction));
    std::map<Collider*, double> expected;
    bool skip = false;
    for (size_t i = 0; i < scene.colliders.size() && !skip; ++i) {
      const auto& [c, radius] = scene.bounds[i];
      // Distance from the sphere's centre to the nearest point of the ray segment, with a little
      // slack. A centre 10 ahead and 3 aside with radius 2 is skipped, since 3 > 2.001.
      const double along = std::clamp(glm::dot(c - o, d), 0.0, double(maxDistance));
      if (glm::length(o + d * along - c) > radius + 1e-3) continue;
      const auto hit = scene.reference(i, o, d, maxDistance);
      if (!hit) continue;
      if (hit->nearEdge) {
        skip = true;
      } else {
        expected[scene.colliders[i]] = hit->t;
      }
    }
    // One borderline collider drops the whole ray, because the number of hits and perhaps the
    // nearest one would be uncertain.
    if (skip) continue;
    ++compared;
    const auto nearest = Physics::Ray(ray, maxDistance);
    const auto all = Physics::RayAll(ray, maxDistance);
    // One hit per collider is expected, even for a mesh that the ray crosses several times.
    ASSERT_EQ(all.size(), expected.size()) << "ray " << r;
    if (expected.empty()) {
      ASSERT_FALSE(nearest) << "ray " << r;
      continue;
    }
    ++hits;
    // Only rays through two or more colliders put the order of RayAll and the choice of the
    // nearest to the test.
    multi += expected.size() > 1;
    auto best = std::min_element(expected.begin(), expected.end(),
                                 [](const auto& a, const auto& b) { return a.second < b.second; });
    ASSERT_TRUE(nearest) << "ray " << r;
    EXPECT_NEAR(nearest->distance, best->second, 1e-4) << "ray " << r;
    if (std::abs(nearest->distance - best->second) < 1e-4 && nearest->collider != best->first) {
      // A tie within tolerance: either collider is the nearest.
      EXPECT_NEAR(expected.at(nearest->collider), best->second, 1e-4);
    }
    for (size_t k = 0; k < all.size(); ++k) {
      ASSERT_TRUE(expected.count(all[k].collider)) << "ray " << r;
      EXPECT_NEAR(all[k].distance, expected.at(all[k].collider), 1e-4)
          << "ray " << r << " " << all[k].collider->TypeName();
      if (k > 0) {
        EXPECT_LE(all[k - 1].distance, all[k].distance);
      }
      EXPECT_NEAR(glm::length(all[k].point - (ray.origin + ray.direction * all[k].distance)), 0, 1e-3);
    }
  }
  // The scenes are dense enough that the comparison covers hits, misses and overlaps.
  EXPECT_GT(compared, kRays * 9 / 10);
  EXPECT_GT(hits, kRays / 5);
  EXPECT_GT(multi, 20);
}

// The braces make the three angles be drawn from left to right.
Quaternion RandomTurn(std::mt19937& rng) {
  std::uniform_real_distribution<float> angle(0, 360);
  return math::FromEuler({angle(rng), angle(rng), angle(rng)});
}

TEST(RayAgreement, RotatedBoxes) {
  Runtime rt;
  std::mt19937 rng(7001);
  std::uniform_real_distribution<float> x(-50, 50), y(-10, 10), z(-100, 100), half(0.5f, 2);
  Scene scene;
  std::vector<Vector3> halves;
  for (int i = 0; i < 1000; ++i) {
    Entity* e = Entity::Create("box");
    e->transform().SetPositionAndRotation({x(rng), y(rng), z(rng)}, RandomTurn(rng));
    const Vector3 h(half(rng), half(rng), half(rng));
    auto* box = e->Add<ColliderBox>();
    // Half of them take their size from the scale instead of the box.
    if (i % 2) {
      // The box keeps its own size here, whose half is 0.5 per axis. With h.x = 1.5 the scale is 3
      // and 3 * 0.5 = 1.5, the same world half size that the other branch reaches with a size of
      // 3.
      e->transform().SetLocalScale(h * 2.0f);
    } else {
      box->SetSize(h * 2.0f);
    }
    scene.colliders.push_back(box);
    // The half diagonal reaches the corners under any turn: h = (1, 2, 2) gives a radius of 3.
    scene.bounds.emplace_back(dvec3(e->transform().position()), glm::length(h));
    // BoxPlanes wants the half size before the transform, so a scaled box must give 0.5 and not h,
    // or the scale would count twice.
    halves.push_back(i % 2 ? Vector3(0.5f) : h);
  }
  scene.reference = [&](size_t i, const dvec3& o, const dvec3& d, double tMax) {
    return ClipPlanes(BoxPlanes(scene.colliders[i]->transform(), halves[i]), o, d, tMax);
  };
  // Origins are drawn from slightly beyond the range of box centres, so rays start among the boxes
  // as well as at the rim.
  CheckAgainstReference(scene, rng, {-55, -12, -105}, {55, 12, 105});
}

TEST(RayAgreement, SpheresAndCapsules) {
  Runtime rt;
  std::mt19937 rng(7002);
  std::uniform_real_distribution<float> x(-20, 20), y(-5, 5), z(-40, 40), size(0.3f, 2);
  Scene scene;
  // A sphere uses c and r. A capsule uses r and the world-space ends a and b of its inner segment,
  // which are the centres of its round caps.
  struct Shape {
    bool capsule;
    dvec3 c, a, b;
    double r;
  };
  std::vector<Shape> shapes;
  for (int i = 0; i < 600; ++i) {
    Entity* e = Entity::Create("round");
    e->transform().SetPositionAndRotation({x(rng), y(rng), z(rng)}, RandomTurn(rng));
    const float r = size(rng);
    if (i % 2) {
      auto* s = e->Add<ColliderSphere>();
      s->SetRadius(r);
      scene.colliders.push_back(s);
      shapes.push_back({false, dvec3(e->transform().position()), {}, {}, r});
      scene.bounds.emplace_back(shapes.back().c, r);
    } else {
      auto* c = e->Add<ColliderCapsule>();
      // The height includes both caps, so it must exceed 2 * r. The extra part is at least about
      // 0.6, which keeps the segment from shrinking to a point and dividing by zero in sdf.
      const float h = 2 * r + size(rng) * 2;
      c->SetRadius(r);
      c->SetHeight(h);
      // Only even i come here, and 0, 2, 4 give directions 0, 2, 1, so all three axes are covered.
      c->SetDirection(i % 3);
      glm::dvec3 axis(0);
      // Half the height less one cap: r = 1 and h = 3 leave 0.5 on either side of the centre.
      axis[i % 3] = h * 0.5 - r;
      const dvec3 centre(e->transform().position());
      const dvec3 turned = glm::dquat(e->transform().rotation()) * axis;
      shapes.push_back({true, {}, centre - turned, centre + turned, r});
      scene.colliders.push_back(c);
      scene.bounds.emplace_back(dvec3(e->transform().position()), h * 0.5);
    }
  }
  scene.reference = [&](size_t i, const dvec3& o, const dvec3& d, double tMax) -> std::optional<RefHit> {
    const Shape& s = shapes[i];
    if (!s.capsule) {
      const dvec3 l = s.c - o;
      // tca is how far along the ray the centre lies, d2 the squared distance from the centre to
      // the ray's line. With the centre 10 ahead and 0.6 aside and r = 1, d2 = 0.36 and the hit is
      // at 10 - 0.8 = 9.2.
      const double tca = glm::dot(l, d), d2 = glm::dot(l, l) - tca * tca;
      if (glm::dot(l, l) <= s.r * s.r) return std::nullopt;  // starts inside
      // Rounding can push d2 just below zero for a ray through the centre, and the max keeps the
      // square root from becoming NaN.
      if (std::abs(std::sqrt(std::max(d2, 0.0)) - s.r) < kEdge) return RefHit{-1, true};
      if (d2 > s.r * s.r) return std::nullopt;
      const double t = tca - std::sqrt(s.r * s.r - d2);
      if (t < 0) return std::nullopt;
      if (std::abs(t - tMax) < kEdge) return RefHit{-1, true};
      if (t > tMax) return std::nullopt;
      return RefHit{t, false};
    }
    // Signed distance to the capsule's surface: distance to the inner segment less the radius,
    // negative inside.
    auto sdf = [&](const dvec3& p) {
      const dvec3 ab = s.b - s.a;
      const double h = std::clamp(glm::dot(p - s.a, ab) / glm::dot(ab, ab), 0.0, 1.0);
      return glm::length(p - (s.a + ab * h)) - s.r;
    };
    if (sdf(o) <= kEdge) return sdf(o) < -kEdge ? std::nullopt : std::optional<RefHit>(RefHit{-1, true});
    // A ray whose closest approach to the inner segment is almost exactly r only brushes the
    // surface, and is left out before the march.
    if (std::abs(SegmentDistance(o, o + d * tMax, s.a, s.b) - s.r) < kEdge) return RefHit{-1, true};
    double t = 0, closest = 1e300;
    // No surface is nearer than dist, so stepping by dist can't jump over the capsule. The march
    // runs 1 past tMax so that a hit just beyond the end can still be recognised as borderline,
    // and the step limit bounds slow approaches.
    for (int step = 0; step < 200000 && t <= tMax + 1; ++step) {
      const double dist = sdf(o + d * t);
      closest = std::min(closest, dist);
      if (dist < 1e-10) {
        if (std::abs(t - tMax) < kEdge) return RefHit{-1, true};
        if (t > tMax) return std::nullopt;
        return RefHit{t, false};
      }
      t += dist;
    }
    if (closest < kEdge) return RefHit{-1, true};
    return std::nullopt;
  };
  CheckAgainstReference(scene, rng, {-22, -6, -42}, {22, 6, 42});
}

TEST(RayAgreement, ConvexHulls) {
  Runtime rt;
  std::mt19937 rng(7003);
  std::uniform_real_distribution<float> x(-20, 20), y(-5, 5), z(-40, 40), local(-1.5f, 1.5f), scale(0.5f, 2);
  Scene scene;
  std::vector<std::vector<std::pair<dvec3, double>>> localPlanes;
  for (int i = 0; i < 300; ++i) {
    std::vector<Vector3> points;
    for (int k = 0; k < 14; ++k) points.emplace_back(local(rng), local(rng), local(rng));
    // Face planes by brute force: a plane through three points with every point on one side.
    std::vector<std::pair<dvec3, double>> planes;
    // With 14 points there are 364 triples, each checked against all the points. Different triples
    // on one face would add the same plane again, which does no harm to the clipping.
    for (size_t a = 0; a < points.size(); ++a)
      for (size_t b = a + 1; b < points.size(); ++b)
        for (size_t c = b + 1; c < points.size(); ++c) {
          const dvec3 pa(points[a]), pb(points[b]), pc(points[c]);
          dvec3 n = glm::cross(pb - pa, pc - pa);
          if (glm::length(n) < 1e-9) continue;
          n = glm::normalize(n);
          // The small tolerance counts the triple's own points as lying on the plane. Points on
          // both sides mean the plane cuts through the cloud and is no face.
          int above = 0, below = 0;
          for (const Vector3& p : points) {
            const double s = glm::dot(n, dvec3(p) - pa);
            above += s > 1e-9;
            below += s < -1e-9;
          }
          if (above && below) continue;
          if (above) n = -n;
          planes.emplace_back(n, glm::dot(n, pa));
        }
    localPlanes.push_back(planes);
    Entity* e = Entity::Create("hull");
    e->transform().SetPositionAndRotation({x(rng), y(rng), z(rng)}, RandomTurn(rng));
    e->transform().SetLocalScale({scale(rng), scale(rng), scale(rng)});
    auto* mc = e->Add<ColliderMesh>();
    mc->SetConvex(true);
    mc->SetMesh(points, {});
    scene.colliders.push_back(mc);
    // A local point is at most 1.5 * sqrt(3) from the origin and the scale is at most 2, which
    // gives about 5.2.
    scene.bounds.emplace_back(dvec3(e->transform().position()), 1.5 * std::sqrt(3.0) * 2);
  }
  scene.reference = [&](size_t i, const dvec3& o, const dvec3& d, double tMax) {
    // Planes to world through the full matrix: points map by M, normals by M^-T.
    const glm::dmat4 m(scene.colliders[i]->transform().localToWorld());
    // Under uneven scale a normal mapped like a point would tilt. With scale (2, 1, 1), the normal
    // (1, 1, 0) becomes (0.5, 1, 0), still at right angles to the face direction (1, -1, 0), which
    // becomes (2, -1, 0).
    const glm::dmat3 normalMap = glm::transpose(glm::inverse(glm::dmat3(m)));
    std::vector<std::pair<dvec3, double>> world;
    for (const auto& [n, dist] : localPlanes[i]) {
      // Since n has unit length, n * dist lies on the plane, and its image fixes the plane's world
      // distance.
      const dvec3 p = dvec3(m * glm::dvec4(n * dist, 1.0));
      const dvec3 wn = glm::normalize(normalMap * n);
      world.emplace_back(wn, glm::dot(wn, p));
    }
    return ClipPlanes(world, o, d, tMax);
  };
  CheckAgainstReference(scene, rng, {-22, -6, -42}, {22, 6, 42});
}

TEST(RayAgreement, TriangleMesh) {
  Runtime rt;
  std::mt19937 rng(7004);
  // A bumpy sheet of 20 x 20 cells, turned and scaled, and a second copy crossing it.
  std::uniform_real_distribution<float> bump(-1, 1);
  std::vector<Vector3> vertices;
  std::vector<uint32_t> triangles;
  for (int j = 0; j <= 20; ++j)
    for (int i = 0; i <= 20; ++i) vertices.emplace_back(float(i) - 10, bump(rng), float(j) - 10);
  for (uint32_t j = 0; j < 20; ++j)
    for (uint32_t i = 0; i < 20; ++i) {
      // Vertices lie in rows of 21, so a + 1 is the next in the row and a + 21 the one above it in
      // j. Cell i = 2, j = 1 has a = 23 and gives 23, 44, 24 and 24, 44, 45.
      const uint32_t a = j * 21 + i;
      triangles.insert(triangles.end(), {a, a + 21, a + 1, a + 1, a + 21, a + 22});
    }
  Scene scene;
  std::vector<Entity*> sheets;
  for (int k = 0; k < 2; ++k) {
    Entity* e = Entity::Create("sheet");
    e->transform().SetPositionAndRotation({0, 0, 0}, math::FromEuler({k ? 80.0f : 10.0f, 20.0f, 5.0f}));
    e->transform().SetLocalScale({2, 1.5f, 2});
    e->Add<ColliderMesh>()->SetMesh(vertices, triangles);
    scene.colliders.push_back(e->Get<ColliderMesh>());
    // The far corners are at most about 28.3 from the origin after scaling by (2, 1.5, 2), well
    // within 40.
    scene.bounds.emplace_back(dvec3(0), 40);
    sheets.push_back(e);
  }
  // World vertices are computed once for all rays, so the sheets must not move after this.
  std::vector<std::vector<dvec3>> world(sheets.size());
  for (size_t s = 0; s < sheets.size(); ++s) {
    const glm::dmat4 m(sheets[s]->transform().localToWorld());
    for (const Vector3& v : vertices) world[s].push_back(dvec3(m * glm::dvec4(dvec3(v), 1.0)));
  }
  // The sheet is open, so there is no test for starting inside, and the sign of v is ignored so
  // that both sides can be hit.
  scene.reference = [&](size_t s, const dvec3& o, const dvec3& d, double tMax) -> std::optional<RefHit> {
    std::optional<RefHit> best;
    for (size_t k = 0; k < triangles.size(); k += 3) {
      const dvec3 a = world[s][triangles[k]], b = world[s][triangles[k + 1]], c = world[s][triangles[k + 2]];
      const dvec3 n = glm::cross(b - a, c - a);
      const double v = glm::dot(n, d);
      if (v == 0) continue;
      const double th = glm::dot(n, a - o) / v;
      if (th < -kEdge || th > tMax + kEdge) continue;
      const dvec3 p = o + d * th;
      // Signed distance of p inside each edge (positive inside).
      const dvec3 un = glm::normalize(n);
      double margin = 1e300;
      const dvec3 corners[3] = {a, b, c};
      for (int e = 0; e < 3; ++e) {
        const dvec3 p0 = corners[e], p1 = corners[(e + 1) % 3];
        // The cross product points into the triangle from each edge, and the smallest of the three
        // distances decides. For corners (0, 0), (4, 0), (0, 4) and p = (1, 1) they are 1, 1.41
        // and 1, so margin is 1.
        margin = std::min(margin, glm::dot(glm::cross(un, glm::normalize(p1 - p0)), p - p0));
      }
      // Near an edge or a ray end the result is uncertain only if p is in the triangle or within
      // kEdge of it. Otherwise this triangle is a plain miss and the search goes on.
      if (std::abs(margin) < kEdge || std::abs(th) < kEdge || std::abs(th - tMax) < kEdge) {
        if (margin > -kEdge) return RefHit{-1, true};
        continue;
      }
      if (margin < 0 || th < 0 || th > tMax) continue;
      if (!best || th < best->t) best = RefHit{th, false};
    }
    return best;
  };
  CheckAgainstReference(scene, rng, {-20, -20, -20}, {20, 20, 20});
}

}  // namespace
