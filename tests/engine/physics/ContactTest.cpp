#include <gtest/gtest.h>

#include <any>

#include "PhysicsFixture.h"
#include "engine/core/World.h"
#include "engine/physics/TriggerListener.h"

namespace {

using namespace phystest;

struct Recorder : Component, TriggerListener {
  std::vector<std::string> log;
  void OnTriggerEnter(Collider& other) override { log.push_back("enter " + other.entity().name()); }
  void OnTriggerExit(Collider& other) override { log.push_back("exit " + other.entity().name()); }
  void OnCollisionEnter(Collider& other) override { log.push_back("hit " + other.entity().name()); }
};

// Hears the same events as named messages.
struct MessageRecorder : Component {
  std::vector<std::string> log;
  bool OnMessage(std::string_view name, const std::any& arg) override {
    if (auto* c = std::any_cast<Collider*>(&arg)) log.push_back(std::string(name) + " " + (*c)->entity().name());
    return true;
  }
};

TEST(Contacts, BodyFallingThroughAZoneEntersThenExits) {
  Runtime rt;
  Install(rt);
  ColliderBox* zone = Box("zone", {0, 5, 0}, {4, 1, 4});
  zone->SetTrigger(true);
  auto* zoneLog = zone->entity().Add<Recorder>();
  Entity* ball = Place("ball", {0, 8, 0});
  ball->Add<ColliderSphere>()->SetRadius(0.25f);
  ball->Add<RigidBody>();
  auto* ballLog = ball->Add<MessageRecorder>();
  rt.StepSeconds(1.0);  // about 4.9 m of fall: through the zone and out below
  EXPECT_EQ(zoneLog->log, (std::vector<std::string>{"enter ball", "exit ball"}));
  EXPECT_EQ(ballLog->log, (std::vector<std::string>{"OnTriggerEnter zone", "OnTriggerExit zone"}));
}

TEST(Contacts, CollidersMovedByCodeEnterZonesToo) {
  Runtime rt;
  Install(rt);
  ColliderBox* zone = Box("zone", {0, 0, 10}, {2, 2, 2});
  zone->SetTrigger(true);
  auto* log = zone->entity().Add<Recorder>();
  // A bullet without a body, moved by code a step at a time.
  ColliderSphere* bullet = Place("bullet", {0, 0, 0})->Add<ColliderSphere>();
  bullet->SetRadius(0.1f);
  for (int i = 0; i <= 30; ++i) {
    bullet->transform().SetPosition({0, 0, 0.5f * float(i)});
    rt.Step(Time::kFixedStep);
  }
  EXPECT_EQ(log->log, (std::vector<std::string>{"enter bullet", "exit bullet"}));
}

TEST(Contacts, CollisionEnterOnLanding) {
  Runtime rt;
  Install(rt);
  ColliderBox* floor = Box("floor", {0, -0.5f, 0}, {10, 1, 10});
  auto* floorLog = floor->entity().Add<Recorder>();
  Entity* ball = Place("ball", {0, 1, 0});
  ball->Add<ColliderSphere>();
  ball->Add<RigidBody>();
  rt.StepSeconds(2.0);
  EXPECT_EQ(floorLog->log, (std::vector<std::string>{"hit ball"}));
}

// Bodies of one shape and of two both name the collider they touch: the pieces of a break land
// side by side on the floor and on each other.
TEST(Contacts, OneShapeAndTwoShapeBodiesNameWhatTheyTouch) {
  Runtime rt;
  Install(rt);
  ColliderBox* floor = Box("floor", {0, -0.5f, 0}, {10, 1, 10});
  auto* floorLog = floor->entity().Add<Recorder>();
  Entity* lower = Place("lower", {0, 0.5f, 0});
  lower->Add<ColliderBox>();
  lower->Add<RigidBody>();
  auto* lowerLog = lower->Add<Recorder>();
  Entity* upper = Place("upper", {0, 2, 0});
  upper->Add<ColliderBox>();
  upper->Add<ColliderSphere>()->SetRadius(0.4f);
  upper->Add<RigidBody>();
  auto* upperLog = upper->Add<Recorder>();
  rt.StepSeconds(2.0);
  EXPECT_EQ(floorLog->log, (std::vector<std::string>{"hit lower"}));
  EXPECT_EQ(lowerLog->log, (std::vector<std::string>{"hit floor", "hit upper"}));
  EXPECT_EQ(upperLog->log, (std::vector<std::string>{"hit lower"}));
  // The stack rests: the upper box on the lower one.
  EXPECT_NEAR(upper->transform().position().y, 1.5f, 0.05f);
}

TEST(Contacts, RemovingAColliderInsideAZoneIsSafe) {
  Runtime rt;
  Install(rt);
  ColliderBox* zone = Box("zone", {0, 0, 0}, {4, 4, 4});
  zone->SetTrigger(true);
  auto* log = zone->entity().Add<Recorder>();
  ColliderBox* inside = Box("inside", {0, 0, 0}, {1, 1, 1});
  rt.Step(Time::kFixedStep);
  ASSERT_EQ(log->log, (std::vector<std::string>{"enter inside"}));
  DestroyNow(&inside->entity());
  rt.StepFrames(3, Time::kFixedStep);
  // No exit for a collider that is gone; a new one entering is heard.
  EXPECT_EQ(log->log.size(), 1u);
  Box("again", {0, 0, 0}, {1, 1, 1});
  rt.Step(Time::kFixedStep);
  EXPECT_EQ(log->log.back(), "enter again");
}

}  // namespace
