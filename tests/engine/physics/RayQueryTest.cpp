/*
 * Checks Physics::Ray and Physics::RayAll on small scenes whose distances can be worked out by
 * hand. Most tests start from three boxes in a row along +z and one ray from the origin, change
 * something about the scene or the query, and ask again. No frame is stepped between a change and
 * the next query, so the results must follow the current transforms, layers and enabled states at
 * once. The last test builds its own scene with one collider of each other shape.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/core/World.h"

namespace {

using namespace phystest;

const Ray kForward{{0, 0, 0}, {0, 0, 1}};

// The front faces lie at 5 - 0.5 = 4.5, 10 - 1 = 9 and 15 - 0.5 = 14.5, the distances that the
// tests expect. The pointers don't own the colliders and are good only while the entities live.
class RayQuery : public ::testing::Test {
 protected:
  Runtime rt;
  void SetUp() override {
    Install(rt);
    a = Box("a", {0, 0, 5}, {1, 1, 1}, "Target");
    b = Box("b", {0, 0, 10}, {2, 2, 2}, "Barrier");
    c = Box("c", {0, 0, 15}, {1, 1, 1}, "Double");
    Layers::Define(8, "Pieces");
    // Moving b to a layer of its own lets a mask pick out or drop the middle box.
    b->entity().SetLayer(8);
  }
  ColliderBox *a = nullptr, *b = nullptr, *c = nullptr;
};

TEST_F(RayQuery, NearestAndAllHitsCarryColliderEntityTagPointNormalDistance) {
  const auto hit = Physics::Ray(kForward, 100);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, a);
  EXPECT_EQ(hit->entity, &a->entity());
  EXPECT_EQ(hit->tag, "Target");
  EXPECT_NEAR(hit->distance, 4.5f, 1e-5f);
  EXPECT_NEAR(glm::length(hit->point - Vector3(0, 0, 4.5f)), 0, 1e-5f);
  EXPECT_NEAR(glm::length(hit->normal - Vector3(0, 0, -1)), 0, 1e-5f);

  // RayAll must list the hits from nearest to farthest, so the arrays below are compared index by
  // index.
  const auto all = Physics::RayAll(kForward, 100);
  ASSERT_EQ(all.size(), 3u);
  const char* tags[] = {"Target", "Barrier", "Double"};
  const float distances[] = {4.5f, 9, 14.5f};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(all[i].tag, tags[i]);
    EXPECT_NEAR(all[i].distance, distances[i], 1e-5f);
  }
}

TEST_F(RayQuery, MaxDistanceAndLayerMaskLimitTheHits) {
  // The tags stand in order of distance, so the first is also what Ray must return, and an empty
  // list means no hit at all.
  struct Case {
    float maxDistance;
    unsigned mask;
    std::vector<std::string> tags;
  };
  const unsigned noPieces = Layers::kAllLayers & ~Layers::Mask("Pieces");
  // Reach is measured to the surface: 9.5 gets to b's front at 9 though its centre is at 10, while
  // 4.4 stops short of a at 4.5. A mask of 0 selects no layer.
  const Case cases[] = {{100, Layers::kAllLayers, {"Target", "Barrier", "Double"}},
                        {9.5f, Layers::kAllLayers, {"Target", "Barrier"}},
                        {4.4f, Layers::kAllLayers, {}},
                        {100, noPieces, {"Target", "Double"}},
                        {100, Layers::Mask("Pieces"), {"Barrier"}},
                        {100, 0, {}}};
  for (const auto& k : cases) {
    std::vector<std::string> got;
    for (const RayHit& h : Physics::RayAll(kForward, k.maxDistance, k.mask)) got.push_back(h.tag);
    EXPECT_EQ(got, k.tags) << "max " << k.maxDistance << " mask " << k.mask;
    const auto nearest = Physics::Ray(kForward, k.maxDistance, k.mask);
    EXPECT_EQ(nearest.has_value(), !k.tags.empty());
    if (nearest) {
      EXPECT_EQ(nearest->tag, k.tags.front());
    }
  }
}

TEST_F(RayQuery, DisabledInactiveAndIgnoredCollidersAreNotHit) {
  // Each show undoes its hide, so the next case starts with a visible again.
  struct Case {
    const char* name;
    std::function<void()> hide, show;
  };
  Entity* parent = Entity::Create("parent");
  a->transform().SetParent(&parent->transform());
  const Case cases[] = {
      {"disabled collider", [&] { a->SetEnabled(false); }, [&] { a->SetEnabled(true); }},
      {"inactive entity", [&] { a->entity().SetActive(false); }, [&] { a->entity().SetActive(true); }},
      {"inactive parent", [&] { parent->SetActive(false); }, [&] { parent->SetActive(true); }},
      {"Ignore Raycast layer", [&] { a->entity().SetLayer(Layers::kIgnoreRaycast); },
       [&] { a->entity().SetLayer(Layers::kDefault); }},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    k.hide();
    // The mask is passed outright to show that asking for kAllLayers still doesn't bring in a
    // collider on the Ignore Raycast layer.
    auto hit = Physics::Ray(kForward, 100, Layers::kAllLayers);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->tag, "Barrier");
    for (const RayHit& h : Physics::RayAll(kForward, 100)) EXPECT_NE(h.collider, a);
    k.show();
    hit = Physics::Ray(kForward, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->tag, "Target");
  }
  // This comes last because a must not be used once its entity is destroyed.
  DestroyNow(&a->entity());
  ASSERT_TRUE(Physics::Ray(kForward, 100));
  EXPECT_EQ(Physics::Ray(kForward, 100)->tag, "Barrier");
}

TEST_F(RayQuery, TriggerZonesAreHit) {
  // The zone is 0.2 deep around z = 2, so its front is at 1.9, ahead of the three boxes, and
  // RayAll finds four.
  ColliderBox* zone = Box("zone", {0, 0, 2}, {4, 4, 0.2f}, "5");
  zone->SetTrigger(true);
  const auto hit = Physics::Ray(kForward, 100);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, zone);
  EXPECT_NEAR(hit->distance, 1.9f, 1e-5f);
  EXPECT_EQ(Physics::RayAll(kForward, 100).size(), 4u);
}

TEST_F(RayQuery, CollidersMovedByCodeAreHitWhereTheyAreNow) {
  a->transform().SetPosition({10, 0, 5});  // no frame step in between
  EXPECT_EQ(Physics::Ray(kForward, 100)->tag, "Barrier");
  const Ray sideways{{10, 0, 0}, {0, 0, 1}};
  ASSERT_TRUE(Physics::Ray(sideways, 100));
  EXPECT_EQ(Physics::Ray(sideways, 100)->collider, a);

  // A parent's move, a scale and a turn reach the child's shape too.
  Entity* holder = Entity::Create("holder");
  a->transform().SetParent(&holder->transform());
  // The holder was still at the origin when a was attached, so this move carries a from x = 10
  // back to x = 0, onto the forward ray.
  holder->transform().SetPosition({-10, 0, 0});
  // The first call guards the second, since an empty result must not be dereferenced.
  EXPECT_FALSE(Physics::Ray(sideways, 100) && Physics::Ray(sideways, 100)->collider == a);
  ASSERT_TRUE(Physics::Ray({{0, 0, 0}, {0, 0, 1}}, 100));
  EXPECT_EQ(Physics::Ray({{0, 0, 0}, {0, 0, 1}}, 100)->collider, a);
  // Four times the depth gives a half depth of 2, so the front moves to 5 - 2 = 3.
  a->transform().SetLocalScale({1, 1, 4});
  EXPECT_NEAR(Physics::Ray(kForward, 100)->distance, 3.0f, 1e-5f);
  a->transform().SetLocalScale({1, 1, 1});
  a->transform().SetEulerAngles({0, 45, 0});
  // Turned by 45 degrees, the box points an upright edge at the ray. Half the diagonal of its unit
  // square is sqrt(0.5), about 0.707, so the hit is at about 4.293.
  EXPECT_NEAR(Physics::Ray(kForward, 100)->distance, 5 - std::sqrt(0.5f), 1e-5f);
  a->SetSize({1, 1, 3});
  a->transform().SetEulerAngles({0, 0, 0});
  EXPECT_NEAR(Physics::Ray(kForward, 100)->distance, 3.5f, 1e-5f);
}

TEST(RayShapes, EachShapeReportsItsExactSurface) {
  Runtime rt;
  Entity* s = Place("sphere", {0, 0, 10}, Vector3(0), Vector3(2));
  s->Add<ColliderSphere>()->SetRadius(1);  // radius 2 after scale
  Entity* cap = Place("capsule", {5, 0, 10}, {90, 0, 0});
  auto* capsule = cap->Add<ColliderCapsule>();
  capsule->SetRadius(0.5f);
  // The height of 4 includes the caps, so the near tip is at 10 - 2 = 8.
  capsule->SetHeight(4);  // axis along world z after the turn
  Entity* hull = Place("hull", {10, 0, 10});
  auto* mc = hull->Add<ColliderMesh>();
  mc->SetConvex(true);
  // Eight cube corners and one point in the middle, which the hull must swallow: the hit stays on
  // the front face at z = 9.
  mc->SetMesh(
      {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1}, {-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}, {0, 0, 0}},
      {});
  Entity* tri = Place("triangles", {15, 0, 10});
  tri->Add<ColliderMesh>()->SetMesh({{-1, -1, 0}, {1, -1, 0}, {0, 1, 0}}, {0, 1, 2});
  struct Case {
    float x;
    float distance;
    Vector3 normal;
  };
  const Case cases[] = {{0, 8, {0, 0, -1}}, {5, 8, {0, 0, -1}}, {10, 9, {0, 0, -1}}, {15, 10, {0, 0, -1}}};
  for (const auto& k : cases) {
    const auto hit = Physics::Ray({{k.x, 0, 0}, {0, 0, 1}}, 100);
    ASSERT_TRUE(hit) << k.x;
    EXPECT_NEAR(hit->distance, k.distance, 1e-5f) << k.x;
    EXPECT_NEAR(glm::length(hit->normal - k.normal), 0, 1e-5f) << k.x;
  }
  // The open triangle is hit from behind too, its normal facing the ray.
  const auto back = Physics::Ray({{15, 0, 20}, {0, 0, -1}}, 100);
  ASSERT_TRUE(back);
  EXPECT_NEAR(back->normal.z, 1, 1e-5f);
  // A ray that starts inside a solid shape does not hit it.
  for (const Vector3& inside : {Vector3(0, 0, 10), Vector3(5, 0, 11.5f), Vector3(10, 0, 10)}) {
    for (const RayHit& h : Physics::RayAll({inside, {0, 1, 0}}, 100)) ADD_FAILURE() << h.entity->name();
  }
  // A ray with no direction or a negative length hits nothing.
  Ray noDirection;
  noDirection.direction = Vector3(0);
  EXPECT_FALSE(Physics::Ray(noDirection, 100));
  EXPECT_FALSE(Physics::Ray({{0, 0, 0}, {0, 0, 1}}, -1));
}

}  // namespace
