// Curve, path and throw motions on their timelines.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "shooting/levels/BezierCurve.h"
#include "shooting/levels/ItemThrow.h"
#include "shooting/levels/PathMoverRotate.h"
#include "shooting/levels/PathRoll.h"
#include "shooting/levels/TweenMananger.h"
#include "tests/ExpectFaults.h"
#include "tests/shooting/levels/MotionClock.h"

namespace {

using engine::Vector3;
using motion_test::AngleGap;
using motion_test::kStep;

// Runs curve followers, waypoint movers and throws on a simulated clock and compares position,
// turn and lifetime with values worked out by hand. A test builds its entities, fills in the
// component's fields, then moves the clock forward to rising moments and reads the transform or
// the component back. The tables count their time from one physics step after the clock's zero,
// which is why kStep is added to their moments. Plain tests share this fixture's clock and point
// helpers, while the parameterized suites make their own clock in the test body.
class PathMotions : public ::testing::Test {
 protected:
  // The source is set through a static call and would outlive the test that set it, so it is taken
  // away before the next one runs.
  void TearDown() override { engine::Random::SetSource(nullptr); }
  engine::Transform* Dot(const Vector3& at) {
    engine::Entity* e = engine::Entity::Create("Dot");
    e->transform().SetLocalPosition(at);
    return &e->transform();
  }
  // Control points on a straight line along x (0, 1, ... 7): the curve is x = 7t.
  BezierCurve* Line(engine::Entity* e) {
    BezierCurve* c = e->Add<BezierCurve>();
    // Evenly spaced control points make a Bezier curve linear in t, so sample i of a hundred lies
    // at x = 7i / 100. The follower tests below rely on this for their expected positions.
    for (int i = 0; i < BezierCurve::kControlPoints; ++i) c->moveTran.emplace_back(Dot({static_cast<float>(i), 0, 0}));
    return c;
  }
  motion_test::Clock clock;
};

// Sample is called directly and the clock never moves, so this covers the making of the list and
// not the motion along it.
TEST_F(PathMotions, BezierSamplesTheCurveAtHundredthsUpToItsFraction) {
  engine::Entity* e = engine::Entity::Create("Bird");
  e->SetActive(false);
  BezierCurve* c = e->Add<BezierCurve>();
  // A curve with a bend: every control point at y 0 but the middle ones at y 8.
  for (int i = 0; i < 8; ++i) c->moveTran.emplace_back(Dot({static_cast<float>(i), i == 3 || i == 4 ? 8.0f : 0, 0}));
  struct Row {
    float fraction;
    size_t samples;
  };
  // The end is left out: 0.5 gives t = 0 to 0.49, which is 50 samples, while 0.255 still takes in
  // 0.25 and gives 26. Zero and negative fractions give an empty list. Each call replaces the
  // list, otherwise the second row would find 150.
  for (const Row& r : std::vector<Row>{{1, 100}, {0.5f, 50}, {0.255f, 26}, {0, 0}, {-1, 0}}) {
    c->currcoefficient = r.fraction;
    c->Sample();
    EXPECT_EQ(c->vecList.size(), r.samples) << r.fraction;
  }
  // The last row left the list empty, so the whole curve has to be sampled again before front,
  // [50] and back may be read.
  c->currcoefficient = 1;
  c->Sample();
  EXPECT_EQ(c->vecList.front(), Vector3(0, 0, 0));
  // t = 0.5: the middle weights C(7,3) and C(7,4) of 128 on the bend: 70/128 of 8.
  EXPECT_NEAR(c->vecList[50].y, 8.0f * 70 / 128, 1e-4f);
  EXPECT_NEAR(c->vecList[50].x, 3.5f, 1e-4f);
  // The last sample is t = 0.99, short of the end.
  EXPECT_LT(c->vecList.back().x, 7.0f);
  // Sample 99 is at x = 7 * 0.99 = 6.93, so a follower's furthest point is 0.07 before the last
  // control point.
  EXPECT_NEAR(c->vecList.back().x, 7 * 0.99f, 1e-3f);
}

TEST_F(PathMotions, BezierBackAndForthAlongTheSamples) {
  engine::Entity* e = engine::Entity::Create("Bird");
  e->SetActive(false);
  BezierCurve* c = Line(e);
  c->Sample();
  c->moveTime = 2;
  c->m_LoopMode = GamEnum::LoopMode::ClockwiseOrAnticlockwise;
  c->moveTarget = &e->transform();
  // Switched on once samples, time, loop mode and target are in place. The clock is still at 0
  // here, so the table's moments count from this point.
  e->SetActive(true);
  // Index 0 -> 99 in 2 s, then back to 0, then out again; x = 7 * index / 100.
  const std::vector<std::pair<double, int>> table = {{1.0, 50}, {2.0, 99}, {3.0, 50}, {4.0, 0}, {5.0, 50}};
  for (auto [at, i] : table) {
    clock.To(kStep + at);
    // Halfway through a pass the index is 99 / 2 = 49.5, so a tolerance of one accepts it rounded
    // either way.
    EXPECT_NEAR(c->index, i, 1) << at;
  }
  clock.For(kStep);  // the physics step writes the sample
  // Neighbouring samples are 0.07 apart on x, so 0.08 lets the transform be one sample away from
  // the index but not two.
  EXPECT_NEAR(e->transform().position().x, 7 * static_cast<float>(c->index) / 100, 0.08f);
}

// The curve is kept in its parent's space: a template sampled where it was built follows its
// curve wherever a copy is placed.
TEST_F(PathMotions, BezierFollowsItsCurveWhereItsParentStands) {
  engine::Entity* barrier = engine::Entity::Create("Barrier");
  engine::Entity* e = engine::Entity::Create("Bird", &barrier->transform());
  e->SetActive(false);
  BezierCurve* c = e->Add<BezierCurve>();
  for (int i = 0; i < BezierCurve::kControlPoints; ++i) {
    engine::Entity* dot = engine::Entity::Create("Dot", &barrier->transform());
    dot->transform().SetLocalPosition({static_cast<float>(i), 0, 0});
    c->moveTran.emplace_back(&dot->transform());
  }
  c->Sample();
  c->moveTime = 2;
  c->Ease = engine::Easing::Linear;
  c->moveTarget = &e->transform();
  // Moved after sampling on purpose: samples kept in world space would hold the bird at z 0, while
  // samples in the parent's space carry it to z 20.
  barrier->transform().SetPosition({0, 0, 20});
  e->SetActive(true);
  clock.To(kStep + 1.0);
  clock.For(kStep);
  EXPECT_NEAR(e->transform().position().z, 20, 1e-4f);
  EXPECT_NEAR(e->transform().position().x, 7 * static_cast<float>(c->index) / 100, 0.08f);
  // The check above would also pass for a bird resting at index 0 and x 0. Half of a linear 2 s
  // pass should be near x 3.5, so this rules that out.
  EXPECT_GT(e->transform().position().x, 2.0f);
}

TEST_F(PathMotions, BezierOnePassThenTheObjectGoes) {
  engine::Entity* e = engine::Entity::Create("Bird");
  e->SetActive(false);
  BezierCurve* c = Line(e);
  c->Sample();
  c->moveTime = 1;
  c->moveTarget = &e->transform();
  e->SetActive(true);
  // The Ref turns false once the entity is gone. The raw pointers e and c must not be used after
  // that moment.
  engine::Ref<engine::Entity> alive(e);
  clock.To(kStep + 0.9);
  EXPECT_TRUE(alive);
  clock.To(kStep + 1.1);
  EXPECT_FALSE(alive);
}

TEST_F(PathMotions, BezierWithFewerThanTwoSamplesIsNotFollowed) {
  // The text contains the entity's name, so it has to change together with the name given to
  // Create below.
  const ExpectFaults declared{"BezierCurve: Bird has a curve of fewer than two samples; not followed"};
  engine::LogCapture log;
  engine::Entity* e = engine::Entity::Create("Bird");
  e->transform().SetLocalPosition({3, 3, 3});
  BezierCurve* c = e->Add<BezierCurve>();
  // The list is filled by hand with one point, which leaves no stretch to move along.
  c->vecList = {Vector3(1, 1, 1)};
  c->moveTarget = &e->transform();
  clock.To(1);
  EXPECT_FALSE(c->m_Tween);
  // The bird keeps its own place and does not jump to the lone sample at (1, 1, 1).
  EXPECT_EQ(e->transform().localPosition(), Vector3(3, 3, 3));
  EXPECT_TRUE(log.ContainsError("fewer than two samples"));
}

TEST_F(PathMotions, PathRollStopsMovesTurnsAndEndsAfterItsLastWaypoint) {
  engine::Entity* e = engine::Entity::Create("Roller");
  PathRoll* p = e->Add<PathRoll>();
  // The numbers after the point are stop time, turn time, turn angle and move time. Added up: move
  // from 0.5 to 1.5, turn until 2.0, stop until 2.2, move until 4.2, stop until 4.4, then gone.
  p->movePos = {{Dot({4, 0, 0}), 0.5f, 0.5f, 90, 1}, {Dot({4, 0, 6}), 0.2f, 0, 0, 2}};
  // Waypoint 0: stop 0.5, move 1 s, stop 0.5 turning 90 in 0.5; waypoint 1: stop 0.2, move 2 s,
  // stop 0.2; then the object goes.
  struct Row {
    double at;
    Vector3 pos;
    float y;
  };
  const std::vector<Row> table = {{0.4, {0, 0, 0}, 0},  {1.0, {2, 0, 0}, 0},  {1.5, {4, 0, 0}, 0},
                                  {2.0, {4, 0, 0}, 90}, {2.1, {4, 0, 0}, 90}, {3.2, {4, 0, 3}, 90},
                                  {4.2, {4, 0, 6}, 90}, {4.3, {4, 0, 6}, 90}};
  for (const Row& r : table) {
    clock.To(kStep + r.at);
    EXPECT_NEAR(glm::length(e->transform().localPosition() - r.pos), 0, 1e-3f) << r.at;
    // Waypoint 1 has turn time 0 and angle 0, and the heading stays at 90 through it, so that 0
    // does not mean a turn back to 0.
    EXPECT_LT(AngleGap(e->transform().localEulerAngles().y, r.y), 0.05f) << r.at;
  }
  // Taken while the roller is in its final stop, 0.1 s before its end.
  engine::Ref<engine::Entity> alive(e);
  clock.To(kStep + 4.5);
  EXPECT_FALSE(alive);
  // The shared list may not have been created, so null is accepted as well as empty. What matters
  // is that the vanished roller leaves no entry behind.
  EXPECT_TRUE(!TweenMananger::Tweens || TweenMananger::Tweens->empty());
}

// A period of 0 or more gives period + 2 runs, so 0 gives 2 and 3 gives 5. With -1 the path
// repeats without end, and runs holds -1 as a mark for that, not as a count.
struct PeriodCase {
  int period;
  double runs;  // how many times the two-point path is walked before it stops (-1: never)
};

class PathMoverRotatePeriods : public ::testing::TestWithParam<PeriodCase> {};

// Two waypoints a second apart, a 0.5 s turn at each: one run is 3 s.
TEST_P(PathMoverRotatePeriods, RunsItsPathPeriodPlusTwoTimes) {
  motion_test::Clock clock;
  auto dot = [](float x) {
    engine::Entity* d = engine::Entity::Create("Dot");
    d->transform().SetLocalPosition({x, 0, 0});
    return &d->transform();
  };
  engine::Entity* e = engine::Entity::Create("Gate");
  PathMoverRotate* m = e->Add<PathMoverRotate>();
  m->RotateType = GamEnum::RotateType::YZ;
  m->MovePeriod = GetParam().period;
  WaveMoveScript::moveData a{dot(0), 0, 0.5f, 30, 1, engine::Easing::Linear};
  WaveMoveScript::moveData b{dot(5), 0, 0.5f, -30, 1, engine::Easing::Linear};
  // The far point comes first, so a run goes out to x 5 and back to x 0. One arrival at x 5
  // therefore stands for one run, and a finished gate rests at x 0 with the angle of a.
  m->movePos = {b, a};
  int arrivals = 0;
  bool wasAtB = false;
  // 1000 steps of 0.02 s are 20 s, enough for the longest finite case of 5 runs at 3 s each.
  for (int f = 0; f < 50 * 20; ++f) {
    clock.For(kStep);
    const bool atB = e->transform().localPosition().x > 5 - 1e-3f;
    // The gate stays at x 5 for many frames while it turns, so just the frame in which it gets
    // there is counted.
    arrivals += atB && !wasAtB;
    wasAtB = atB;
  }
  if (GetParam().runs < 0) {
    // Arrivals come at about 1, 4, 7, 10, 13, 16 and 19 s, so six leaves room for one on the edge
    // and is still more than the longest finite case has.
    EXPECT_GE(arrivals, 6);
  } else {
    EXPECT_EQ(arrivals, GetParam().runs);
    // At rest on its last waypoint, turned to its pose.
    EXPECT_NEAR(e->transform().localPosition().x, 0, 1e-3f);
    // The YZ mask puts the waypoint's 30 on both of its axes and leaves x at 0.
    EXPECT_EQ(m->rangle, Vector3(0, 30, 30));
    EXPECT_FALSE(m->m_Tween);
    // The run counter ends at 0 whatever MovePeriod it began from.
    EXPECT_EQ(m->period, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Periods, PathMoverRotatePeriods,
                         ::testing::Values(PeriodCase{-1, -1}, PeriodCase{0, 2}, PeriodCase{1, 3}, PeriodCase{3, 5}));

TEST_F(PathMotions, PathMoverRotateMovesThenTurnsToTheWaypointsPose) {
  engine::Entity* e = engine::Entity::Create("Gate");
  PathMoverRotate* m = e->Add<PathMoverRotate>();
  m->RotateType = GamEnum::RotateType::Y;
  m->movePos = {{Dot({2, 0, 0}), 0, 1, 60, 1, engine::Easing::Linear},
                {Dot({0, 0, 0}), 0, 1, 0, 1, engine::Easing::Linear}};
  const std::vector<std::tuple<double, float, float>> table = {{0.5, 1, 0},  {1.0, 2, 0},  {1.5, 2, 30}, {2.0, 2, 60},
                                                               {2.5, 1, 60}, {3.5, 0, 30}, {4.0, 0, 0},  {4.5, 1, 0}};
  for (auto [at, x, y] : table) {
    clock.To(kStep + at);
    // Out during the first second, turn to 60 in the next, back during the third, turn to 0 in the
    // fourth. The row at 4.5 shows the second run under way. The angle is a pose and not an
    // increment: adding the second waypoint's 0 would leave the gate at 60.
    EXPECT_NEAR(e->transform().localPosition().x, x, 1e-3f) << at;
    EXPECT_LT(AngleGap(e->transform().localEulerAngles().y, y), 0.05f) << at;
  }
}

TEST_F(PathMotions, ItemThrowRisesSlowingAndFallsSpeedingUpAgainAndAgain) {
  engine::Entity* e = engine::Entity::Create("Ball");
  e->transform().SetLocalPosition({1, 0, 0});
  engine::Entity* shown = engine::Entity::Create("Shell", &e->transform());
  shown->SetActive(false);
  ItemThrow* t = e->Add<ItemThrow>();
  t->MoveDis = 4;
  t->dir = ItemThrow::ThrowDirection::Y;
  // TotalTime covers rise and fall together, 1 s each. With the wait a cycle lasts 2.5 s, so 3.5
  // is halfway up the second throw and 4.5 halfway down it.
  t->TotalTime = 2;
  t->WaitTime = 0.5f;
  t->isResetOpen = true;
  // Wait 0.5, up 1 s out-quad (3/4 at half time), down 1 s in-quad (1/4 at half time).
  const std::vector<std::pair<double, float>> table = {{0.4, 0}, {1.0, 3}, {1.5, 4}, {2.0, 3},
                                                       {2.5, 0}, {2.8, 0}, {3.5, 3}, {4.5, 3}};
  for (auto [at, y] : table) {
    clock.To(kStep + at);
    EXPECT_NEAR(e->transform().localPosition().y, y, 1e-3f) << at;
    // Compared exactly: the throw along y must leave the starting x of 1 untouched.
    EXPECT_EQ(e->transform().localPosition().x, 1.0f);
  }
  // The child was switched off before the throw, which has isResetOpen set, and is expected to be
  // on by now.
  EXPECT_TRUE(shown->activeSelf());
  EXPECT_EQ(t->AddPos, Vector3(0, 4, 0));
}

TEST_F(PathMotions, ItemThrowOnceThenTheObjectGoes) {
  engine::Entity* e = engine::Entity::Create("Ball");
  ItemThrow* t = e->Add<ItemThrow>();
  t->MoveDis = 1;
  t->TotalTime = 1;
  t->NeedDes = true;
  engine::Ref<engine::Entity> alive(e);
  clock.To(kStep + 0.9);
  EXPECT_TRUE(alive);
  clock.To(kStep + 1.1);
  EXPECT_FALSE(alive);
}

// The draw scales the 32-bit value to three results: 2^31 is half the range, 0.5 * 3 = 1.5, which
// gives 1. A wait other than 0 is kept, so bits has no effect in that case.
struct BalloonCase {
  float wait;
  uint32_t bits;  // what the random draw reads (0, 1 and 2 of three: 1, 2^31, 2^32 - 1)
  float expected;
};

class Balloons : public ::testing::TestWithParam<BalloonCase> {};

// A balloon waits, rises linearly, jumps back and rises again; a wait of 0 becomes 0, 1 or 2 s.
TEST_P(Balloons, WaitThenRise) {
  motion_test::Clock clock;
  const BalloonCase& c = GetParam();
  engine::Random::SetSource([bits = c.bits] { return bits; });
  // The name means red balloon. Entities named Ball above ease up and down with the same
  // component, and no field set below plainly asks for a linear rise, so change this name with
  // care.
  engine::Entity* e = engine::Entity::Create("红气球");
  ItemThrow* t = e->Add<ItemThrow>();
  t->MoveDis = 3;
  t->dir = ItemThrow::ThrowDirection::Z;
  t->TotalTime = 1;
  t->WaitTime = c.wait;
  clock.To(kStep);
  // The drawn value is written back to WaitTime within the first step, and the moments below are
  // built from it.
  EXPECT_EQ(t->WaitTime, c.expected);
  clock.To(kStep + c.expected + 0.5);
  EXPECT_NEAR(e->transform().localPosition().z, 1.5f, 1e-3f);
  // The middle of the second wait. With a wait of 2 that is 2 + 1 + 1 = 4 s; with a wait of 0 it
  // is the very moment of the jump back.
  clock.To(kStep + c.expected + 1 + c.expected / 2);
  EXPECT_NEAR(e->transform().localPosition().z, 0, 1e-3f) << "back at the start, waiting";
  clock.To(kStep + 2 * c.expected + 1.5);
  EXPECT_NEAR(e->transform().localPosition().z, 1.5f, 1e-3f);
  EXPECT_EQ(t->WaitTime, c.expected) << "drawn once";
  // This suite has no TearDown to do it. A fatal ASSERT above would return before this line, so
  // the checks have to stay EXPECT.
  engine::Random::SetSource(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Waits, Balloons,
                         ::testing::Values(BalloonCase{1.5f, 0, 1.5f}, BalloonCase{0, 1, 0},
                                           BalloonCase{0, 0x80000000u, 1}, BalloonCase{0, 0xFFFFFFFFu, 2}));

}  // namespace
