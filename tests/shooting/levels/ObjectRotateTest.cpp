// The barrier rotator on its timeline: forward turn, pause, return or snap, the delay before later
// turns, the direction factor, the axis masks and the restart the wave loader asks for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "shooting/levels/ObjectRotate.h"
#include "tests/shooting/levels/MotionClock.h"

namespace {

using GamEnum::LoopMode;
using GamEnum::RotateType;

struct Sample {
  double at;  // seconds into the motion
  float angle;
};

struct Case {
  const char* name;
  RotateType axis;
  LoopMode loop;
  float angle, stop, wait, factor;
  std::vector<Sample> samples;
};

class ObjectRotateTimeline : public ::testing::TestWithParam<Case> {};

// Physics-step tweens made in the first frame already count its step: the clock's 0 is the motion's.
TEST_P(ObjectRotateTimeline, AngleAtChosenMoments) {
  const Case& c = GetParam();
  motion_test::Clock clock;
  engine::Entity* e = engine::Entity::Create("Barrier");
  ObjectRotate* r = e->Add<ObjectRotate>();
  r->M_Rotate = c.axis;
  r->IsRotation = c.loop;
  r->RoatateAngle = c.angle;
  r->RotateTime = 1;
  r->StopTime = c.stop;
  r->WaitTime = c.wait;
  r->AngelBeiShu = c.factor;
  for (const Sample& s : c.samples) {
    clock.To(s.at);
    EXPECT_NEAR(r->Rotate, s.angle, 0.05f) << c.name << " at " << s.at << " s";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cycles, ObjectRotateTimeline,
    ::testing::Values(
        // Y swings between -A and A: eased out, pause, linear back through 0 to -A, eased on.
        Case{"Y back and forth",
             RotateType::Y,
             LoopMode::ClockwiseOrAnticlockwise,
             90,
             0.5f,
             0,
             1,
             {{0.3, 90 * 0.18f},
              {0.5, 45},
              {1.0, 90},
              {1.3, 90},
              {1.5, 90},
              {1.8, 36},
              {2.0, 0},
              {2.5, -90},
              {3.0, 0},
              {3.5, 90},
              {3.8, 90},
              {4.5, 0},
              {5.0, -90}}},
        // X (and every combined mask) returns to 0 instead.
        Case{"X back to 0",
             RotateType::X,
             LoopMode::ClockwiseOrAnticlockwise,
             90,
             0.5f,
             0,
             1,
             {{0.5, 45}, {1.3, 90}, {2.0, 45}, {2.5, 0}, {3.0, 45}, {3.5, 90}}},
        Case{"XZ back to 0",
             RotateType::XZ,
             LoopMode::ClockwiseOrAnticlockwise,
             60,
             0,
             0,
             1,
             {{0.5, 30}, {1.5, 30}, {2.0, 0}, {2.5, 30}}},
        // A full turn snaps back to 0, pauses S, and the next turn waits W first.
        Case{"full turn with pause and wait",
             RotateType::X,
             LoopMode::Clockwise,
             360,
             0.5f,
             1,
             1,
             {{0.5, 180}, {1.3, 0}, {2.0, 0}, {3.0, 180}, {3.8, 0}, {4.5, 0}, {5.5, 180}}},
        // The factor applies at every cycle start, the first included.
        Case{"factor -1 alternates",
             RotateType::Y,
             LoopMode::Clockwise,
             90,
             0,
             0,
             -1,
             {{0.5, -45}, {1.5, 45}, {2.5, -45}, {3.5, 45}}},
        // After the first turn the wait comes before every forward turn, the return does not.
        Case{"wait only before forward turns",
             RotateType::Z,
             LoopMode::ClockwiseOrAnticlockwise,
             30,
             0,
             0.5f,
             1,
             // After a delayed turn even a zero pause takes one step.
             {{0.5, 15}, {1.5, 0}, {2.0, -30}, {2.3, -30}, {3.0, 0}, {3.5, 30}, {3.52, 30}, {4.02, 0}}}),
    [](const ::testing::TestParamInfo<Case>& p) {
      std::string n = p.param.name;
      for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST(ObjectRotate, CombinedMaskPutsTheAngleOnItsAxesAndZeroOnTheOthers) {
  motion_test::Clock clock;
  engine::Entity* e = engine::Entity::Create("Barrier");
  e->transform().SetLocalEulerAngles({0, 30, 0});
  ObjectRotate* r = e->Add<ObjectRotate>();
  r->M_Rotate = RotateType::XZ;
  r->RoatateAngle = 40;
  r->RotateTime = 1;
  r->Ease = engine::Easing::Linear;
  clock.To(0.5);
  const engine::Vector3 v = r->vector3;
  EXPECT_NEAR(v.x, v.z, 1e-4f);
  EXPECT_GT(v.x, 15.0f);
  EXPECT_EQ(v.y, 0.0f);
  // The physics step wrote exactly that pose: the designer's Y turn is gone.
  const engine::Quaternion want = engine::math::FromEuler(v);
  EXPECT_NEAR(std::fabs(glm::dot(want, e->transform().localRotation())), 1.0f, 1e-5f);
}

TEST(ObjectRotate, DontToZeroStartsFromThePresentAngle) {
  engine::LogCapture log;
  motion_test::Clock clock;
  engine::Entity* e = engine::Entity::Create("Barrier");
  e->transform().SetLocalEulerAngles({0, 40, 0});
  ObjectRotate* r = e->Add<ObjectRotate>();
  r->M_Rotate = RotateType::Y;
  r->RoatateAngle = 90;
  r->RotateTime = 1;
  r->Ease = engine::Easing::Linear;
  r->DontToZero = true;
  clock.To(0.5);
  EXPECT_NEAR(r->Rotate, 65, 0.05f);
  // The marker line, then the angle read.
  const std::vector<std::string> errors = log.Errors();
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0], "123123");
  EXPECT_NEAR(std::stof(errors[1]), 40, 1e-3f);
}

TEST(ObjectRotate, TurnEndActionRunsOncePerForwardTurn) {
  motion_test::Clock clock;
  engine::Entity* e = engine::Entity::Create("Barrier");
  ObjectRotate* r = e->Add<ObjectRotate>();
  r->M_Rotate = RotateType::Y;
  r->IsRotation = LoopMode::ClockwiseOrAnticlockwise;
  r->RoatateAngle = 90;
  r->RotateTime = 1;
  int ends = 0;
  r->TurnEndAction.push_back([&] { ++ends; });
  clock.To(0.9);
  EXPECT_EQ(ends, 0);
  EXPECT_FALSE(r->isOpen);
  clock.To(1.1);
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(r->isOpen);
  clock.To(2.5);  // the return turn ends no action
  EXPECT_EQ(ends, 1);
  clock.To(3.1);
  EXPECT_EQ(ends, 2);
}

// The loader restarts a reused barrier with a shorter turn: one cycle runs, at the new speed,
// starting with the wait (the barrier has turned before) and the factor applied again.
TEST(ObjectRotate, RestartReplacesTheRunningCycle) {
  motion_test::Clock clock;
  engine::Entity* e = engine::Entity::Create("Barrier");
  ObjectRotate* r = e->Add<ObjectRotate>();
  r->M_Rotate = RotateType::Y;
  r->IsRotation = LoopMode::Clockwise;
  r->RoatateAngle = 90;
  r->RotateTime = 1;
  r->WaitTime = 0.5f;
  r->AngelBeiShu = -1;
  r->Ease = engine::Easing::Linear;
  clock.To(1.2);  // first turn to -90 done, snapped, the wait before the next is running
  r->RotateTime = 0.5f;
  r->Rotate = 0;
  r->Start();
  // The factor turns the next target (90) back to -90; the wait of 0.5 s comes first, then
  // 0.5 s to -90. The cycle killed would have turned to +90 after its wait.
  clock.For(0.5);
  EXPECT_NEAR(r->Rotate, 0, 0.05f);
  clock.For(0.3);
  EXPECT_NEAR(r->Rotate, -54, 0.05f);
  clock.For(0.18);
  EXPECT_NEAR(r->Rotate, -86.4f, 0.05f);
  clock.For(0.42);
  EXPECT_NEAR(r->Rotate, 0, 0.05f);  // snapped, waiting again
}

}  // namespace
