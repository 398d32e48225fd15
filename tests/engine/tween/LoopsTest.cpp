#include <cmath>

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

// Moves inside one loop take a shorter road than moves across an edge; after float steps that
// add up to an edge, jumps back into an earlier loop, a jump ahead, a restart and playing
// backward, the value and the loop count are still those of the played time.
TEST_F(Loops, ValueAndLoopCountFollowThePlayedTimeThroughJumpsAndEdges) {
  constexpr float kLoop = 0.5f;
  struct Op {
    enum { Step, Goto, Restart, Backward } kind;
    float amount;
  };
  const std::vector<Op> ops = {
      {Op::Step, 0.21f}, {Op::Step, 0.29f},  // floats a hair short of the edge
      {Op::Step, 0.1f},  {Op::Step, 0.1f},  {Op::Step, 0.1f},  {Op::Step, 0.2f},  {Op::Step, 0.2f},  {Op::Goto, 0.3f},
      {Op::Step, 0.1f},  {Op::Step, 0.3f},  {Op::Goto, 1.6f},  {Op::Step, 0.05f}, {Op::Step, 0.05f}, {Op::Restart, 0},
      {Op::Step, 0.2f},  {Op::Step, 0.25f}, {Op::Backward, 0}, {Op::Step, 0.1f},  {Op::Step, 0.15f}, {Op::Step, 0.1f},
  };
  for (LoopType type : {LoopType::Restart, LoopType::Yoyo, LoopType::Incremental}) {
    SCOPED_TRACE(static_cast<int>(type));
    value = 0;
    Tween t = Linear(1, kLoop).Loop(-1, type);
    int loopsReported = 0, loopsCrossed = 0;
    t.WhenLoopDone([&loopsReported] { ++loopsReported; });
    // Loops begun by a played time, an edge met within float error counting as reached.
    const auto begun = [](double at) { return static_cast<int>(std::floor(at / kLoop + 1e-4)); };
    double played = 0;
    for (size_t i = 0; i < ops.size(); ++i) {
      const Op& op = ops[i];
      bool forward = true;
      switch (op.kind) {
        case Op::Step:
          rt.Step(op.amount);
          forward = !t.IsBackward();
          if (forward) loopsCrossed += begun(played + op.amount) - begun(played);
          played += forward ? op.amount : -op.amount;
          break;
        case Op::Goto:
          forward = op.amount >= played;
          t.Goto(op.amount, true);
          played = op.amount;
          break;
        case Op::Restart:
          t.Restart();
          played = 0;
          break;
        case Op::Backward:
          t.PlayBackward();
          continue;
      }
      // A time on an edge, reached going forward, is the end of the earlier loop.
      const double loops = played / kLoop;
      const double nearest = std::round(loops);
      const bool onEdge = std::abs(loops - nearest) < 1e-4;
      const int loop = onEdge && forward && nearest > 0 ? static_cast<int>(nearest) - 1
                                                        : static_cast<int>(std::floor(onEdge ? nearest : loops));
      const float fraction = onEdge ? (forward && nearest > 0 ? 1.0f : 0.0f) : static_cast<float>(loops - loop);
      float want = fraction;
      if (type == LoopType::Yoyo && loop % 2 == 1) want = 1 - fraction;
      if (type == LoopType::Incremental) want = static_cast<float>(loop) + fraction;
      EXPECT_NEAR(value, want, 1e-5f) << "after op " << i;
      EXPECT_NEAR(t.Position(), played, 1e-5) << "after op " << i;
      EXPECT_EQ(t.LoopsDone(), onEdge ? static_cast<int>(nearest) : loop) << "after op " << i;
      EXPECT_EQ(loopsReported, loopsCrossed) << "after op " << i;
    }
    t.Kill();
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
