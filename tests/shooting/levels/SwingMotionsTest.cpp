// Swings, flips, stand-ups, hops and scale pulses on their timelines.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Random.h"
#include "shooting/levels/JumpMove.h"
#include "shooting/levels/MoveJump.h"
#include "shooting/levels/ObjectStandUp.h"
#include "shooting/levels/ObjectSwing.h"
#include "shooting/levels/TweenMananger.h"
#include "shooting/levels/TwennScale.h"
#include "shooting/levels/VerticalSwitch.h"
#include "tests/shooting/levels/MotionClock.h"

namespace {

using motion_test::AngleGap;
using motion_test::kStep;

// The tests set a component's fields right after Add(), and the component takes them up once the
// clock moves. The times in the tables count from that first step, which is why they are read as
// kStep + t.
class SwingMotions : public ::testing::Test {
 protected:
  // The random source is shared by the whole process, so a fixed one left behind by a test would
  // also drive the draws of the tests after it.
  void TearDown() override { engine::Random::SetSource(nullptr); }
  motion_test::Clock clock;
};

TEST_F(SwingMotions, ObjectSwingSwingsBetweenItsAnglesWithARestAtEachEnd) {
  engine::Entity* e = engine::Entity::Create("Pendulum");
  ObjectSwing* s = e->Add<ObjectSwing>();
  s->M_Rotate = GamEnum::RotateType::Z;
  s->SwingAngle = 30;
  s->SwingPeriod = 1;
  // 0 -> 30 in 1 s (in-out quad), 0.1 s rest, 30 -> -30 in 1 s, rest, -30 -> 30 ...
  const std::vector<std::pair<double, float>> table = {
      {0.3, 30 * 0.18f}, {0.5, 15}, {1.0, 30},  {1.06, 30}, {1.4, 30 - 60 * 0.18f}, {1.6, 0}, {2.1, -30}, {2.16, -30},
      {2.7, 0},          {3.2, 30}, {3.26, 30}, {3.8, 0}};
  // The first leg covers 30 degrees, the later ones 60 in the same second. At 1.4 the second leg,
  // begun at 1.1, is 0.3 s in: in-out quad gives 2 x 0.3^2 = 0.18, so the angle is 30 - 60 x 0.18
  // = 19.2.
  for (auto [at, angle] : table) {
    clock.To(kStep + at);
    EXPECT_NEAR(s->Rotate, angle, 0.05f) << at;
  }
  // The angle reaches the object on Z alone.
  EXPECT_LT(AngleGap(e->transform().localEulerAngles().z, s->vector3.z), 1e-3f);
  EXPECT_EQ(s->vector3.x, 0.0f);
}

TEST_F(SwingMotions, VerticalSwitchRestsFlipsToARandomSideAndReturns) {
  engine::Entity* e = engine::Entity::Create("Flipper");
  VerticalSwitch* v = e->Add<VerticalSwitch>();
  v->M_Rotate = GamEnum::RotateType::X;
  v->SwingAngle = 40;
  v->SwingPeriod = 1;
  v->DeayTime = 2;
  // The first move starts after the random first delay (0-2 s) and the 2 s wait.
  double left = 0;
  while (v->Rotate == 0 && clock.now() < 6) clock.For(kStep);
  // The motion shows one step after it began, so one step is taken off. If nothing moves, the loop
  // ends at 6 s and the upper bound below fails.
  left = clock.now() - kStep;
  EXPECT_GE(left, 2.0 - 1e-6);
  EXPECT_LE(left, 4.0 + 2 * kStep);
  std::set<float> sides;
  double start = left;
  for (int flip = 0; flip < 8; ++flip) {
    clock.To(start + 1.0);  // at the side
    const float side = v->Rotate;
    EXPECT_NEAR(std::fabs(side), 40, 0.05f) << flip;
    sides.insert(side);
    clock.To(start + 1.0 + 0.1 + 2.0 - kStep);  // rest and wait
    // Exact equality holds because nothing writes a new angle during the rest and the wait; the
    // sample is taken one step before the way back starts.
    EXPECT_EQ(v->Rotate, side) << flip;
    clock.To(start + 3.1 + 0.5);  // half way back, in-out quad
    EXPECT_NEAR(v->Rotate, side / 2, 0.05f) << flip;
    clock.To(start + 4.1);
    EXPECT_EQ(v->Rotate, 0.0f) << flip;
    clock.To(start + 4.1 + 2.1 - kStep);
    EXPECT_EQ(v->Rotate, 0.0f) << flip;
    start += 6.2;  // 2 x (wait 2 + move 1 + rest 0.1)
  }
  // The set keeps the exact values reached, so a size of 2 also means that each side ends on the
  // same float every time.
  EXPECT_EQ(sides.size(), 2u) << "both sides came up";
}

// The side is drawn by a direct call, without moving the clock: the lowest draw gives the negative
// angle, the highest the positive one.
TEST_F(SwingMotions, VerticalSwitchDrawsItsSideAtRest) {
  VerticalSwitch* v = engine::Entity::Create("Flipper")->Add<VerticalSwitch>();
  v->SwingAngle = 25;
  engine::Random::SetSource([] { return 0u; });
  v->RandomRotataAngle();
  EXPECT_EQ(v->RotateAngle, -25);
  engine::Random::SetSource([] { return 0xFFFFFFFFu; });
  v->RandomRotataAngle();
  EXPECT_EQ(v->RotateAngle, 25);
}

TEST_F(SwingMotions, ObjectStandUpCyclesEveryFiveSecondsWhenNotRandom) {
  engine::Entity* e = engine::Entity::Create("Figure");
  e->transform().SetLocalEulerAngles({0, 0, 20});
  ObjectStandUp* s = e->Add<ObjectStandUp>();
  s->IsRandom = false;
  s->waitTime = 1;
  s->DelayTime = 2;
  s->standAngle = 90;
  s->stand = ObjectStandUp::StandDirection::X;
  // 1 s wait, 1 s up, 2 s standing, 1 s down; the tweening library's default ease (out-quad).
  struct Row {
    double at;
    engine::Vector3 pose;
    float slack;
  };
  // The standing pose replaces the starting one instead of adding to it: z goes from 20 to 0 while
  // x goes to 90. One cycle is 1 + 1 + 2 + 1 = 5 s, so 7.0 is the second cycle's top and 10.0 its
  // end.
  const std::vector<Row> table = {{0.5, {0, 0, 20}, 0.01f}, {0.99, {0, 0, 20}, 0.01f}, {2.0, {90, 0, 0}, 0.01f},
                                  {3.0, {90, 0, 0}, 0.01f}, {3.98, {90, 0, 0}, 0.01f}, {5.0, {0, 0, 20}, 0.01f},
                                  {5.5, {0, 0, 20}, 0.01f}, {7.0, {90, 0, 0}, 0.01f},  {10.0, {0, 0, 20}, 0.01f}};
  for (const Row& r : table) {
    clock.To(kStep + r.at);
    const engine::Quaternion want = engine::math::FromEuler(r.pose);
    // A quaternion and its negative are the same rotation, hence the absolute value. The dot
    // product is the cosine of half the angle between the two, so 1e-4 allows a gap of about 1.6
    // degrees.
    EXPECT_NEAR(std::fabs(glm::dot(want, e->transform().localRotation())), 1.0f, 1e-4f) << r.at;
  }
  EXPECT_EQ(s->rotate, engine::Vector3(90, 0, 0));
  // This default rest has no part in the 5 s cycle above; the next test shows it after a skipped
  // try.
  EXPECT_EQ(s->ResetTime, 0.5f);
}

TEST_F(SwingMotions, ObjectStandUpRestsHalfASecondAfterASkippedTry) {
  engine::Random::SetSource([] { return 0u; });  // every try is skipped
  engine::Entity* e = engine::Entity::Create("Figure");
  ObjectStandUp* s = e->Add<ObjectStandUp>();
  s->waitTime = 1;
  s->standAngle = 90;
  // Tries of 1 s wait and 0.5 s rest: at 0, 1.5, 3.0 ...
  struct Row {
    double at;
    float time, reset;
  };
  for (const Row& r :
       std::vector<Row>{{0.4, 0.4f, 0}, {1.3, 1, 0.3f}, {2.0, 0.5f, 0}, {2.8, 1, 0.3f}, {3.3, 0.3f, 0}}) {
    // While the rest runs, `time` stays at its full 1 and `reset` counts; both are back at 0 when
    // the next try begins. At 2.8 the second try, begun at 1.5, has waited until 2.5 and rested
    // 0.3 s.
    clock.To(kStep + r.at);
    EXPECT_NEAR(s->time, r.time, 1e-3f) << r.at;
    EXPECT_NEAR(s->reset, r.reset, 1e-3f) << r.at;
  }
  // A w of 1 or -1 is no rotation at all: the figure has not stood up.
  EXPECT_NEAR(std::fabs(e->transform().localRotation().w), 1.0f, 1e-6f);
}

TEST_F(SwingMotions, MoveJumpHopsAlongItsAxisAndRests) {
  engine::Entity* e = engine::Entity::Create("Hopper");
  e->transform().SetLocalPosition({1, 2, 3});
  MoveJump* j = e->Add<MoveJump>();
  j->RotateType = GamEnum::RotateType::Y;
  j->Jumpheight = 2;
  j->WaitTime = 0.5f;
  j->stopTime = 0.4f;
  // Wait 0.5, up 0.5 (out-cubic: 7/8 at half time), down 0.5, rest 0.4: a hop every 1.4 s.
  // Out-cubic at 0.6 of a leg: 1 - 0.4^3 of the way.
  const float part = 2 * 0.936f;
  const std::vector<std::pair<double, float>> table = {{0.4, 2}, {0.8, 2 + part}, {1.0, 4},        {1.3, 4 - part},
                                                       {1.5, 2}, {1.8, 2},        {2.2, 2 + part}, {2.4, 4}};
  // The first wait is not repeated: the second hop starts at 0.5 + 1.0 + 0.4 = 1.9. At 2.2 it is
  // 0.3 s into a leg of 0.5 s, so y is 2 + 2 x 0.936 = 3.872.
  for (auto [at, y] : table) {
    clock.To(kStep + at);
    EXPECT_NEAR(e->transform().localPosition().y, y, 1e-3f) << at;
    EXPECT_EQ(e->transform().localPosition().x, 1.0f);
  }
  EXPECT_EQ(j->JumpTop, engine::Vector3(1, 4, 3));
  EXPECT_EQ(j->WaitTime, 0.0f);  // the wait counts the field itself down
  EXPECT_THROW(j->StartOperation(Data{}), std::logic_error);
  EXPECT_THROW(j->Satrt(), std::logic_error);
}

// A combined axis adds the height to neither coordinate: the top stays at zero, and the first leg
// takes the object from (1, 2, 3) to its parent's origin.
TEST_F(SwingMotions, MoveJumpWithACombinedAxisHopsToTheOrigin) {
  engine::Entity* e = engine::Entity::Create("Hopper");
  e->transform().SetLocalPosition({1, 2, 3});
  MoveJump* j = e->Add<MoveJump>();
  j->RotateType = GamEnum::RotateType::XY;
  j->Jumpheight = 2;
  clock.To(kStep + 0.5);
  EXPECT_EQ(j->JumpTop, engine::Vector3(0, 0, 0));
  EXPECT_NEAR(glm::length(e->transform().localPosition()), 0, 1e-4f);
}

TEST_F(SwingMotions, JumpMoveChangesNothingVisible) {
  engine::Entity* dot = engine::Entity::Create("Dot");
  dot->transform().SetLocalPosition({5, 0, 0});
  engine::Entity* e = engine::Entity::Create("Jumper");
  JumpMove* j = e->Add<JumpMove>();
  j->MovePos = {{&dot->transform(), 1, engine::Easing::Linear, 0, 0}};
  clock.To(kStep + 0.5);
  // The script's own number runs towards the waypoint's x, 5 in 1 s, and is at 2.5 half way, while
  // the object stays where it was.
  EXPECT_NEAR(j->m_X, 2.5f, 1e-3f);
  EXPECT_EQ(e->transform().localPosition(), engine::Vector3(0, 0, 0));
  ASSERT_EQ(j->tweens.size(), 2u);
  EXPECT_TRUE(j->tweens[0] == j->X_Tween);
  // The second entry is an empty tween, so code that walks this list has to allow for one.
  EXPECT_FALSE(j->tweens[1]);
}

struct PulseCase {
  GamEnum::LoopMode mode;
  std::vector<std::pair<double, float>> xs;  // the x scale at chosen moments
};

// This suite does not derive from SwingMotions, so its test body makes a clock of its own.
class TwennScalePulse : public ::testing::TestWithParam<PulseCase> {};

TEST_P(TwennScalePulse, Legs) {
  motion_test::Clock clock;
  engine::Entity* e = engine::Entity::Create("Pulser");
  TwennScale* t = e->Add<TwennScale>();
  t->Scale = {2, 2, 2};
  t->Time = 1;
  t->loopMode = GetParam().mode;
  for (auto [at, x] : GetParam().xs) {
    clock.To(kStep + at);
    EXPECT_NEAR(e->transform().localScale().x, x, 1e-3f) << at;
    EXPECT_NEAR(e->transform().localScale().z, x, 1e-3f) << at;
  }
}

// In the snapping mode the samples lie 0.02 s on either side of the end of a leg: 1.98 just before
// it, 1.02 just after. The moment 1.0 itself is left out, since there the value jumps from 2 to 1.
INSTANTIATE_TEST_SUITE_P(Modes, TwennScalePulse,
                         ::testing::Values(
                             // Out and back: 1 -> 2 -> 1 -> 2.
                             PulseCase{GamEnum::LoopMode::ClockwiseOrAnticlockwise,
                                       {{0.5, 1.5f}, {1.0, 2}, {1.5, 1.5f}, {2.0, 1}, {2.5, 1.5f}}},
                             // Pulse, snap, pulse: 1 -> 2, 1 -> 2.
                             PulseCase{GamEnum::LoopMode::Clockwise,
                                       {{0.5, 1.5f}, {0.98, 1.98f}, {1.02, 1.02f}, {1.5, 1.5f}, {2.5, 1.5f}}}));

// The starting x already equals the target's x, and the second leg aims at Scale again. At 1.5 s y
// is therefore still 3, where an out-and-back pulse would be half way home, at 2.
TEST_F(SwingMotions, TwennScaleWithTheSameXAlwaysGoesToScale) {
  engine::Entity* e = engine::Entity::Create("Pulser");
  e->transform().SetLocalScale({2, 1, 1});
  TwennScale* t = e->Add<TwennScale>();
  t->Scale = {2, 3, 3};
  t->Time = 1;
  t->loopMode = GamEnum::LoopMode::ClockwiseOrAnticlockwise;
  clock.To(kStep + 1.5);
  EXPECT_NEAR(e->transform().localScale().y, 3, 1e-4f);
  EXPECT_EQ(t->LegTarget, engine::Vector3(2, 3, 3));
}

}  // namespace
