#include "TweenFixture.h"

using engine::LoopType;
using engine::Tween;
namespace tween = engine::tween;

namespace {

using Loops = TweenFixture;

struct LoopCase {
  const char* name;
  LoopType type;
  int loops;
  // Values after each 0.25 s step of a linear 0 → 1 tween lasting 0.5 s per loop.
  std::vector<float> values;
  int loopsDone;
};

const LoopCase kCases[] = {
    {"restart", LoopType::Restart, 3, {0.5f, 1, 0.5f, 1, 0.5f, 1}, 3},
    // Each direction is one loop: three loops are there, back, there again.
    {"yoyo", LoopType::Yoyo, 3, {0.5f, 1, 0.5f, 0, 0.5f, 1}, 3},
    {"yoyo even ends at start", LoopType::Yoyo, 2, {0.5f, 1, 0.5f, 0}, 2},
    {"incremental", LoopType::Incremental, 3, {0.5f, 1, 1.5f, 2, 2.5f, 3}, 3},
};

TEST_F(Loops, EachLoopTypeStepByStep) {
  for (const LoopCase& c : kCases) {
    SCOPED_TRACE(c.name);
    value = 0;
    Tween t = Linear(1, 0.5f).Loop(c.loops, c.type);
    int loopsSeen = 0;
    t.WhenLoopDone([&] { ++loopsSeen; });
    for (float expected : c.values) {
      EXPECT_TRUE(t.IsActive());
      rt.Step(0.25f);
      EXPECT_NEAR(value, expected, 1e-5f);
    }
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(loopsSeen, c.loopsDone);
  }
}

TEST_F(Loops, YoyoPlaysTheEaseBackwardOnTheWayBack) {
  // Out-quad there; on the way back the same curve reversed in time.
  tween::To(
      owner, [this] { return value; }, [this](const float& v) { value = v; }, 1.0f, 1)
      .Loop(2, LoopType::Yoyo);
  rt.Step(0.25f);
  EXPECT_NEAR(value, 0.4375f, 1e-5f);
  rt.Step(0.25f);
  rt.Step(0.25f);
  rt.Step(0.25f);
  rt.Step(0.25f);  // 0.25 s into the way back = 0.75 s of the way there
  EXPECT_NEAR(value, engine::Ease(engine::Easing::OutQuad, 0.75f), 1e-5f);
}

TEST_F(Loops, EndlessLoopsNeverComplete) {
  Tween t = Linear(1, 0.5f).Loop(-1, LoopType::Yoyo);
  bool done = false;
  t.WhenDone([&] { done = true; });
  rt.StepFrames(40, 0.25f);
  EXPECT_TRUE(t.IsActive());
  EXPECT_FALSE(done);
  EXPECT_EQ(t.LoopsDone(), 20);
  EXPECT_FLOAT_EQ(t.Length(), -1);
}

TEST_F(Loops, BigStepCrossesSeveralLoopsAndReportsEach) {
  Tween t = Linear(1, 0.1f).Loop(3);
  int loopsSeen = 0;
  t.WhenLoopDone([&] { ++loopsSeen; });
  rt.Step(0.25f);
  EXPECT_EQ(loopsSeen, 2);
  EXPECT_NEAR(value, 0.5f, 1e-4f);
  rt.Step(0.25f);
  EXPECT_EQ(loopsSeen, 3);
  EXPECT_FLOAT_EQ(value, 1);
}

TEST_F(Loops, ZeroLengthLoopsAllFinishAtTheNextUpdate) {
  Tween t = Linear(1, 0).Loop(4, LoopType::Yoyo);
  int loopsSeen = 0;
  t.WhenLoopDone([&] { ++loopsSeen; });
  rt.Step(0.01f);
  EXPECT_EQ(loopsSeen, 4);
  EXPECT_FLOAT_EQ(value, 0);  // an even yoyo ends where it began
  EXPECT_FALSE(t.IsActive());
}

TEST_F(Loops, RelativeEndIsAnOffsetFromTheStart) {
  value = 10;
  Linear(5, 1).Relative();
  value = 20;  // read when the tween starts, not when it was made
  rt.Step(0.5f / 2);
  rt.Step(0.5f / 2);
  EXPECT_NEAR(value, 22.5f, 1e-4f);
  rt.StepFrames(2, 0.25f);
  EXPECT_NEAR(value, 25, 1e-4f);
}

TEST_F(Loops, FromJumpsAtOnceAndRunsBackToThePresentValue) {
  value = 3;
  Linear(10, 1).From();
  EXPECT_FLOAT_EQ(value, 10);
  rt.Step(0.25f);
  EXPECT_NEAR(value, 10 - 7 * 0.25f, 1e-4f);
  rt.StepFrames(3, 0.25f);
  EXPECT_FLOAT_EQ(value, 3);
}

TEST_F(Loops, RelativeFromStartsAtAnOffset) {
  value = 3;
  Linear(2, 1).From(true);
  EXPECT_FLOAT_EQ(value, 5);
  rt.StepFrames(4, 0.25f);
  EXPECT_FLOAT_EQ(value, 3);
}

TEST_F(Loops, IntTweenRoundsToNearest) {
  int n = 59;
  std::vector<int> seen;
  tween::To(
      owner, [&] { return n; }, [&](const int& v) { n = v; }, 0, 1)
      .Ease(engine::Easing::Linear)
      .WhenUpdated([&] { seen.push_back(n); });
  rt.Step(0.25f);  // 44.25
  rt.Step(0.1f);   // 38.35
  rt.Step(0.05f);  // 35.4
  EXPECT_EQ(seen, (std::vector<int>{44, 38, 35}));
  rt.StepFrames(3, 0.25f);
  EXPECT_EQ(n, 0);
}

TEST_F(Loops, VectorAndColourValuesBlendPerComponent) {
  engine::Vector3 v(0, 0, 0);
  engine::Color c(0, 0, 0, 1);
  tween::To(
      owner, [&] { return v; }, [&](const engine::Vector3& x) { v = x; }, engine::Vector3(2, 4, -8), 1)
      .Ease(engine::Easing::Linear);
  tween::Fade(
      owner, [&] { return c; }, [&](const engine::Color& x) { c = x; }, 0, 1)
      .Ease(engine::Easing::Linear);
  rt.Step(0.25f);
  EXPECT_NEAR(v.x, 0.5f, 1e-5f);
  EXPECT_NEAR(v.y, 1, 1e-5f);
  EXPECT_NEAR(v.z, -2, 1e-5f);
  EXPECT_NEAR(c.a, 0.75f, 1e-5f);
  EXPECT_FLOAT_EQ(c.r, 0);
}

}  // namespace
