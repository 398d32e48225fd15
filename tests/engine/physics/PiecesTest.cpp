#include <gtest/gtest.h>

#include <algorithm>

#include "PhysicsFixture.h"
#include "engine/mesh/Hull.h"
#include "engine/mesh/MeshConvert.h"
#include "engine/physics/ConvexHull.h"

namespace {

using namespace phystest;

TEST(ConvexHullOfPoints, CornersPlanesAndVolume) {
  std::vector<Vector3> cube;
  for (int i = 0; i < 8; ++i) cube.emplace_back(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
  cube.emplace_back(0, 0, 0);         // inside: not a corner
  cube.emplace_back(1, 0.5f, 0.25f);  // on a face: not a corner
  const ConvexHull hull = ConvexHull::Compute(cube);
  EXPECT_EQ(hull.vertices.size(), 8u);
  EXPECT_EQ(hull.planes.size(), 6u);
  EXPECT_NEAR(hull.Volume(), 8.0, 1e-6);
  for (const auto& p : hull.planes) EXPECT_NEAR(p.d, 1.0, 1e-9);
  // Flat or too few points make no hull.
  EXPECT_TRUE(ConvexHull::Compute({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {2, 3, 0}}).empty());
  EXPECT_TRUE(ConvexHull::Compute({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}).empty());
}

// A mesh's vertex list repeats positions (seams, -0 beside +0): the hull is the hull of the
// positions, each corner once, the same as from the positions alone.
TEST(ConvexHullOfPoints, RepeatedPositionsGiveTheHullOfThePositions) {
  const engine::mesh::MeshData sphere = engine::mesh::MakeUvSphere(1, 9, 14);
  std::vector<Vector3> unique;
  for (const Vector3& v : sphere.vertices)
    if (std::find(unique.begin(), unique.end(), v) == unique.end()) unique.push_back(v);
  ASSERT_LT(unique.size(), sphere.vertices.size()) << "the sphere repeats its seam and poles";
  std::vector<Vector3> repeated = sphere.vertices;
  for (size_t i = 0; i < unique.size(); i += 3) repeated.push_back(unique[i]);
  repeated.push_back(Vector3(-0.0f, 1, -0.0f));  // the top pole again, signed zeros
  const ConvexHull a = ConvexHull::Compute(unique), b = ConvexHull::Compute(repeated);
  ASSERT_FALSE(a.empty());
  EXPECT_EQ(b.vertices, a.vertices);
  EXPECT_EQ(b.triangles, a.triangles);
  ASSERT_EQ(b.planes.size(), a.planes.size());
  for (size_t i = 0; i < a.planes.size(); ++i) {
    EXPECT_EQ(b.planes[i].n, a.planes[i].n);
    EXPECT_EQ(b.planes[i].d, a.planes[i].d);
  }
  for (size_t i = 0; i < b.vertices.size(); ++i)
    for (size_t j = i + 1; j < b.vertices.size(); ++j) ASSERT_NE(b.vertices[i], b.vertices[j]);
}

TEST(CutPieces, BecomeBodiesThatFlyApartAndAreHitByRays) {
  Runtime rt;
  PhysicsWorld& world = Install(rt);
  Box("floor", {0, -1, 0}, {40, 1, 40});
  const engine::mesh::Hull sphere(engine::mesh::MakeUvSphere(1, 11, 25));
  std::vector<engine::mesh::Hull> pieces;
  auto halves = sphere.Split({0, 0, 0}, {1, 0.1f, 0});
  for (auto* h : {&halves.above, &halves.below}) {
    auto quarters = h->Split({0, 0, 0}, {0, 0.2f, 1});
    pieces.push_back(quarters.above);
    pieces.push_back(quarters.below);
  }
  std::vector<RigidBody*> bodies;
  for (size_t i = 0; i < pieces.size(); ++i) {
    Entity* e = Place("piece" + std::to_string(i), {0, 2, 0});
    auto* mc = e->Add<ColliderMesh>();
    mc->SetConvex(true);
    mc->SetMesh(pieces[i].mesh().vertices, pieces[i].mesh().triangles);
    auto* body = e->Add<RigidBody>();
    body->SetConstraints(kFreezePositionZ);
    bodies.push_back(body);
  }
  std::vector<float> startZ;
  for (RigidBody* b : bodies) startZ.push_back(b->worldCenterOfMass().z);
  // A ray from above meets a piece at the sphere's top before anything moves.
  const auto top = Physics::Ray({{0.3f, 10, 0.3f}, {0, -1, 0}}, 20);
  ASSERT_TRUE(top);
  EXPECT_EQ(top->entity->name().rfind("piece", 0), 0u);
  EXPECT_NEAR(top->distance, 8 - std::sqrt(1 - 0.18f), 0.03f);  // a faceted sphere

  for (size_t i = 0; i < bodies.size(); ++i)
    bodies[i]->AddExplosionForce(3, {i % 2 ? 0.1f : -0.1f, 1.5f, 0}, 3, 1, ForceMode::Impulse);
  for (int i = 0; i < 25; ++i) world.Step(Time::kFixedStep);
  // Every piece moved away from the centre; their centres of mass stay in their z plane.
  for (size_t i = 0; i < bodies.size(); ++i) {
    const Vector3 c = bodies[i]->entity().Get<ColliderMesh>()->bounds().center();
    EXPECT_GT(std::abs(c.x), 0.3f) << bodies[i]->entity().name();
    EXPECT_NEAR(bodies[i]->worldCenterOfMass().z, startZ[i], 1e-4f);
  }
}

}  // namespace

namespace {

TEST(CutPieces, RendererMeshesFeedMeshColliders) {
  Runtime rt;
  Mesh rendered;
  engine::mesh::ToRenderMesh(engine::mesh::MakeBox({2, 2, 2}), rendered);
  for (bool convex : {false, true}) {
    Entity* e = Place(convex ? "hull" : "mesh", {convex ? 5.0f : 0.0f, 0, 10});
    auto* mc = e->Add<ColliderMesh>();
    mc->SetConvex(convex);
    mc->SetMesh(rendered);
    mc->mesh()->Prepare();
    const auto hit = Physics::Ray({{convex ? 5.0f : 0.0f, 0, 0}, {0, 0, 1}}, 100);
    ASSERT_TRUE(hit) << convex;
    EXPECT_EQ(hit->collider, mc);
    EXPECT_NEAR(hit->distance, 9, 1e-5f);
    EXPECT_NEAR(mc->bounds().size().x, 2, 1e-5f);
  }
}

}  // namespace

namespace {

using namespace phystest;

// A convex body of the mesh's positions at `position`, its shape prepared for `prepared`.
RigidBody* ConvexBody(const std::string& name, const engine::mesh::MeshData& m, const Vector3& position,
                      const Vector3& scale = Vector3(1), const Vector3& prepared = Vector3(1)) {
  Entity* e = Place(name, position, Vector3(0), scale);
  auto shape = std::make_shared<const MeshShape>(m.vertices, m.triangles);
  shape->PrepareBody(prepared);
  auto* mc = e->Add<ColliderMesh>();
  mc->SetMesh(std::move(shape));
  mc->SetConvex(true);
  auto* body = e->Add<RigidBody>();
  body->SetAngularDrag(0.5f);
  return body;
}

// The collision surface of a hull is the surface drawn: a resting hull stands on the floor, not
// a margin above it or sunk into it, whatever its size or scale, thin slabs included; a shape
// prepared for another scale is made again for the body's own.
TEST(ConvexBodies, RestOnTheirDrawnSurface) {
  struct Case {
    const char* what;
    Vector3 size, scale, prepared;
  };
  const Case cases[] = {
      {"a box", {1, 1, 1}, {1, 1, 1}, {1, 1, 1}},
      {"a slab 1 cm thin", {1, 0.01f, 1}, {1, 1, 1}, {1, 1, 1}},
      {"a box scaled after its shape was prepared", {1, 1, 1}, {2, 1.5f, 2}, {1, 1, 1}},
  };
  for (const Case& c : cases) {
    Runtime rt;
    Install(rt);
    Box("floor", {0, -0.5f, 0}, {20, 1, 20});
    RigidBody* body =
        ConvexBody("piece", engine::mesh::MakeBox(c.size), {0, 0.3f + c.size.y * c.scale.y, 0}, c.scale, c.prepared);
    rt.StepSeconds(2.0);
    const Aabb drawn = body->entity().Get<ColliderMesh>()->bounds();
    EXPECT_NEAR(drawn.min.y, 0, 2e-3f) << c.what;
    EXPECT_NEAR(drawn.size().y, c.size.y * c.scale.y, 1e-3f) << c.what << ": still lying flat";
  }
}

// Pieces of one cut start touching along their cut faces: with nothing else acting, they stay
// where they are (overlapping collision surfaces would push them apart at once).
TEST(CutPieces, StartTouchingWithoutPushingEachOther) {
  const struct {
    const char* what;
    engine::mesh::MeshData mesh;
    Vector3 normal;
  } cuts[] = {
      {"a box cut across", engine::mesh::MakeBox({1, 1, 1}), {1, 0, 0}},
      {"a sphere cut obliquely", engine::mesh::MakeUvSphere(0.5f, 9, 16), glm::normalize(Vector3(1, 0.2f, 0.3f))},
  };
  for (const auto& cut : cuts) {
    Runtime rt;
    PhysicsWorld& world = Install(rt);
    world.SetGravity(Vector3(0));
    const auto halves = engine::mesh::Hull(cut.mesh).Split({0.1f, 0, 0}, cut.normal);
    ASSERT_FALSE(halves.above.IsEmpty());
    ASSERT_FALSE(halves.below.IsEmpty());
    RigidBody* a = ConvexBody("above", halves.above.mesh(), {0, 2, 0});
    RigidBody* b = ConvexBody("below", halves.below.mesh(), {0, 2, 0});
    for (int i = 0; i < 10; ++i) world.Step(Time::kFixedStep);
    EXPECT_LT(glm::length(a->velocity()), 1e-3f) << cut.what;
    EXPECT_LT(glm::length(b->velocity()), 1e-3f) << cut.what;
    EXPECT_LT(glm::length(a->transform().position() - Vector3(0, 2, 0)), 1e-4f) << cut.what;
  }
}

}  // namespace
