#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace {

using namespace phystest;

constexpr float kDt = Time::kFixedStep;

RigidBody* Ball(const Vector3& position, float mass = 1, float radius = 0.5f) {
  Entity* e = Place("ball", position);
  e->Add<ColliderSphere>()->SetRadius(radius);
  auto* body = e->Add<RigidBody>();
  body->SetMass(mass);
  body->SetDrag(0);
  body->SetAngularDrag(0);
  return body;
}

// Counts fixed steps as the runtime sees them.
struct StepCounter : Component {
  int steps = 0;
  void FixedStep() override { ++steps; }
};

TEST(Bodies, FallUnderGravityOneSubstepPerFixedStep) {
  Runtime rt;
  PhysicsWorld& world = Install(rt);
  RigidBody* ball = Ball({0, 10, 0});
  auto* counter = Entity::Create("counter")->Add<StepCounter>();
  rt.StepSeconds(1.0);
  const int n = int(world.stepCount());
  EXPECT_EQ(n, counter->steps + 0) << "one physics step per fixed step, none lost";
  EXPECT_GE(n, 49);
  // Semi-implicit Euler: v_n = -g n dt, y_n = y0 - g dt^2 n (n + 1) / 2.
  const float g = 9.81f;
  EXPECT_NEAR(ball->velocity().y, -g * kDt * float(n), 1e-3f);
  EXPECT_NEAR(ball->transform().position().y, 10 - g * kDt * kDt * float(n * (n + 1)) / 2, 1e-3f);
  EXPECT_NEAR(ball->transform().position().x, 0, 1e-6f);
}

TEST(Bodies, RestOnAFloorAndFallAsleep) {
  Runtime rt;
  Install(rt);
  Box("floor", {0, -0.5f, 0}, {20, 1, 20});
  RigidBody* ball = Ball({0, 2, 0});
  rt.StepSeconds(5.0);
  EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.05f);
  EXPECT_TRUE(ball->IsSleeping());
  ball->WakeUp();
  EXPECT_FALSE(ball->IsSleeping());
  ball->Sleep();
  EXPECT_TRUE(ball->IsSleeping());
  ball->AddForce({0, 100, 0}, ForceMode::Impulse);
  EXPECT_FALSE(ball->IsSleeping());
}

// More resting contacts than the world's first pools hold (1,024): the rest come from the heap and
// every ball still stands on the floor.
TEST(Bodies, MoreContactsThanTheFirstPoolsHoldAllHold) {
  Runtime rt;
  Install(rt);
  Box("floor", {0, -0.5f, 0}, {50, 1, 50});
  constexpr int kSide = 36;  // 1,296 balls, 1.2 apart: one contact each, with the floor only
  std::vector<RigidBody*> balls;
  for (int i = 0; i < kSide; ++i)
    for (int j = 0; j < kSide; ++j) balls.push_back(Ball({(i - kSide / 2) * 1.2f, 0.6f, (j - kSide / 2) * 1.2f}));
  rt.StepSeconds(1.0);
  int resting = 0;
  for (RigidBody* ball : balls) resting += std::fabs(ball->transform().position().y - 0.5f) < 0.05f;
  EXPECT_EQ(resting, kSide * kSide);
}

TEST(Bodies, TheFourForceModesDiffer) {
  struct Case {
    ForceMode mode;
    float before;  // x velocity right after the call
    float after;   // after one step
  };
  // A push of 10 on a body of mass 2.
  const Case cases[] = {{ForceMode::Force, 0, 10.0f / 2 * kDt},
                        {ForceMode::Acceleration, 0, 10.0f * kDt},
                        {ForceMode::Impulse, 5, 5},
                        {ForceMode::VelocityChange, 10, 10}};
  for (const auto& k : cases) {
    Runtime rt;
    PhysicsWorld& world = Install(rt);
    RigidBody* body = Ball({0, 0, 0}, 2);
    body->SetUseGravity(false);
    body->AddForce({10, 0, 0}, k.mode);
    EXPECT_NEAR(body->velocity().x, k.before, 1e-5f) << int(k.mode);
    world.Step(kDt);
    EXPECT_NEAR(body->velocity().x, k.after, 1e-5f) << int(k.mode);
    // A continuous force lasts one step only.
    world.Step(kDt);
    EXPECT_NEAR(body->velocity().x, k.after, 1e-5f) << int(k.mode);
  }
}

TEST(Bodies, ExplosionFallsOffLinearlyAlongTheLoweredLine) {
  Runtime rt;
  PhysicsWorld& world = Install(rt);
  const float radius = 4, force = 10, up = 1;
  struct Case {
    float distance;
    float expected;  // speed for an impulse on mass 1
  };
  const Case cases[] = {{1, 7.5f}, {2, 5}, {3, 2.5f}, {3.9f, 0.25f}, {4, 0}, {6, 0}};
  std::vector<RigidBody*> bodies;
  for (const auto& k : cases) {
    // Spread around the centre so the pieces do not touch.
    const float angle = float(bodies.size()) * 1.1f;
    RigidBody* b = Ball({k.distance * std::cos(angle), 0, k.distance * std::sin(angle)}, 1, 0.1f);
    b->SetUseGravity(false);
    bodies.push_back(b);
  }
  for (RigidBody* b : bodies) b->AddExplosionForce(force, {0, 0, 0}, radius, up, ForceMode::Impulse);
  for (size_t i = 0; i < bodies.size(); ++i) {
    const Vector3 p = bodies[i]->transform().position();
    const Vector3 v = bodies[i]->velocity();
    EXPECT_NEAR(glm::length(v), cases[i].expected, 1e-4f) << cases[i].distance;
    if (cases[i].expected > 0) {
      // From the centre lowered by the upward modifier towards the body.
      const Vector3 dir = glm::normalize(p - Vector3(0, -up, 0));
      EXPECT_NEAR(glm::length(glm::normalize(v) - dir), 0, 1e-4f);
    }
  }
  // The mode decides how the same explosion acts: mass counts for impulses, not for velocity change.
  RigidBody* heavy = Ball({0, 0, 20}, 4, 0.1f);
  RigidBody* heavy2 = Ball({0, 0, -20}, 4, 0.1f);
  heavy->SetUseGravity(false);
  heavy2->SetUseGravity(false);
  heavy->AddExplosionForce(10, {0, 0, 19}, 2, 0, ForceMode::Impulse);
  heavy2->AddExplosionForce(10, {0, 0, -19}, 2, 0, ForceMode::VelocityChange);
  EXPECT_NEAR(heavy->velocity().z, 10 * 0.5f / 4, 1e-4f);
  EXPECT_NEAR(heavy2->velocity().z, -10 * 0.5f, 1e-4f);
  // A continuous explosion acts over one step.
  RigidBody* slow = Ball({0, 20, 0}, 1, 0.1f);
  slow->SetUseGravity(false);
  slow->AddExplosionForce(10, {0, 19, 0}, 2, 0, ForceMode::Force);
  EXPECT_NEAR(slow->velocity().y, 0, 1e-6f);
  world.Step(kDt);
  EXPECT_NEAR(slow->velocity().y, 5 * kDt, 1e-4f);
}

TEST(Bodies, ConstraintsFreezeAxes) {
  Runtime rt;
  PhysicsWorld& world = Install(rt);
  RigidBody* b = Ball({0, 0, 0});
  b->SetUseGravity(false);
  b->SetConstraints(kFreezePositionZ | kFreezeRotation);
  b->AddForce({1, 2, 3}, ForceMode::VelocityChange);
  b->AddTorque({5, 5, 5}, ForceMode::VelocityChange);
  for (int i = 0; i < 10; ++i) world.Step(kDt);
  const Vector3 p = b->transform().position();
  EXPECT_NEAR(p.x, 10 * kDt, 1e-4f);
  EXPECT_NEAR(p.y, 20 * kDt, 1e-4f);
  EXPECT_NEAR(p.z, 0, 1e-6f);
  EXPECT_NEAR(glm::length(b->angularVelocity()), 0, 1e-6f);
  // Lifting the freeze lets it move on z.
  b->SetConstraints(kFreezeNone);
  b->AddForce({0, 0, 3}, ForceMode::VelocityChange);
  world.Step(kDt);
  EXPECT_GT(b->transform().position().z, 0.05f);
}

// Setting a velocity obeys the freezes as forces do, set before or after the body is built.
TEST(Bodies, SetVelocityKeepsFrozenAxesStill) {
  struct Case {
    const char* name;
    unsigned constraints;
    bool beforeFirstStep;
    Vector3 expected;  // velocity after setting (1, 2, 3)
  };
  const Case cases[] = {
      {"z frozen", kFreezePositionZ, false, {1, 2, 0}},
      {"x and y frozen, set before the first step", kFreezePositionX | kFreezePositionY, true, {0, 0, 3}},
      {"rotations frozen only", kFreezeRotation, false, {1, 2, 3}},
      {"free", kFreezeNone, false, {1, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Runtime rt;
    PhysicsWorld& world = Install(rt);
    RigidBody* b = Ball({0, 0, 0});
    b->SetUseGravity(false);
    b->SetConstraints(c.constraints);
    if (!c.beforeFirstStep) world.Step(kDt);
    const Vector3 start = b->transform().position();
    b->SetVelocity({1, 2, 3});
    b->SetAngularVelocity({4, 5, 6});
    for (int i = 0; i < 10; ++i) world.Step(kDt);
    const Vector3 moved = b->transform().position() - start;
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(b->velocity()[k], c.expected[k], 1e-4f) << k;
      EXPECT_NEAR(moved[k], c.expected[k] * 10 * kDt, 1e-3f) << k;
    }
    if (c.constraints & kFreezeRotation) {
      EXPECT_NEAR(glm::length(b->angularVelocity()), 0, 1e-6f);
    }
  }
}

TEST(Bodies, DragGravityKinematicAndTeleport) {
  Runtime rt;
  PhysicsWorld& world = Install(rt);
  RigidBody* dragged = Ball({0, 0, 0});
  dragged->SetUseGravity(false);
  dragged->SetDrag(2);
  dragged->SetVelocity({1, 0, 0});
  world.Step(kDt);
  EXPECT_NEAR(dragged->velocity().x, 1 / (1 + 2 * kDt), 1e-4f);

  RigidBody* floating = Ball({5, 0, 0});
  floating->SetUseGravity(false);
  RigidBody* kinematic = Ball({10, 0, 0});
  kinematic->SetKinematic(true);
  for (int i = 0; i < 20; ++i) world.Step(kDt);
  EXPECT_NEAR(floating->transform().position().y, 0, 1e-6f);
  EXPECT_NEAR(kinematic->transform().position().y, 0, 1e-6f);
  // A kinematic body follows its transform and pushes a resting body out of the way.
  RigidBody* target = Ball({12, 0, 0});
  target->SetUseGravity(false);
  for (int i = 0; i < 30; ++i) {
    kinematic->transform().SetPosition({10 + 0.05f * float(i), 0, 0});
    world.Step(kDt);
  }
  EXPECT_GT(target->transform().position().x, 12.3f);

  // Moving a dynamic body by code teleports it; it keeps falling from there.
  RigidBody* faller = Ball({20, 10, 0});
  world.Step(kDt);
  faller->transform().SetPosition({-999, -999, -999});
  world.Step(kDt);
  EXPECT_NEAR(faller->transform().position().x, -999, 1e-3f);
  EXPECT_LT(faller->transform().position().y, -999);
}

TEST(Bodies, ConvexMeshPieceRestsOnTheFloor) {
  Runtime rt;
  Install(rt);
  Box("floor", {0, -0.5f, 0}, {20, 1, 20});
  // A tetrahedron whose points sit far from its entity's origin, as cut pieces do.
  Entity* piece = Place("piece", {0, 1, 0});
  auto* mc = piece->Add<ColliderMesh>();
  mc->SetConvex(true);
  mc->SetMesh({{3, 0, 3}, {4, 0, 3}, {3, 0, 4}, {3, 1, 3}}, {0, 1, 2, 0, 3, 1, 0, 2, 3, 1, 3, 2});
  piece->Add<RigidBody>();
  rt.StepSeconds(4.0);
  const Aabb box = mc->bounds();
  EXPECT_NEAR(box.min.y, 0, 0.03f);
  EXPECT_NEAR(box.center().x, 3.4f, 0.3f);
  ASSERT_NE(mc->attachedBody(), nullptr);
  EXPECT_EQ(mc->attachedBody()->entity().name(), "piece");
}

}  // namespace

// A collider belongs to its entity's body while one is there, in whatever order they come, and
// stands as a fixed obstacle again once the body goes.
TEST(Bodies, CollidersFollowTheBodyOfTheirEntityAsItComesAndGoes) {
  Runtime rt;
  Install(rt);
  Box("floor", {0, -0.5f, 0}, {20, 1, 20});
  ColliderBox* crate = Box("crate", {0, 3, 0}, {1, 1, 1});
  rt.StepSeconds(0.5);
  EXPECT_FLOAT_EQ(crate->transform().position().y, 3) << "no body yet: a fixed obstacle";

  auto* body = crate->entity().Add<RigidBody>();
  EXPECT_EQ(crate->attachedBody(), body);
  rt.StepSeconds(2.0);
  EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f) << "with its body it falls onto the floor";

  DestroyNow(body);
  EXPECT_EQ(crate->attachedBody(), nullptr);
  RigidBody* ball = Ball({0, 4, 0});
  rt.StepSeconds(2.0);
  EXPECT_NEAR(ball->transform().position().y, 1.5f, 0.05f) << "the crate is fixed again and holds the ball";
  EXPECT_NEAR(crate->transform().position().y, 0.5f, 1e-4f);

  // A collider added after its entity's body joins that body.
  Entity* late = Place("late", {3, 3, 0});
  auto* lateBody = late->Add<RigidBody>();
  late->Add<ColliderSphere>()->SetRadius(0.5f);
  EXPECT_EQ(late->Get<ColliderSphere>()->attachedBody(), lateBody);
  rt.StepSeconds(2.0);
  EXPECT_NEAR(late->transform().position().y, 0.5f, 0.05f);

  // A trigger never belongs to a body; made solid again, it does.
  auto* zone = late->Add<ColliderBox>();
  zone->SetTrigger(true);
  EXPECT_EQ(zone->attachedBody(), nullptr);
  zone->SetTrigger(false);
  EXPECT_EQ(zone->attachedBody(), lateBody);
}
