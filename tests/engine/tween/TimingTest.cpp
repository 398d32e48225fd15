/*
 * Checks which clock drives a tween and how much of each step it receives: game time, real time or
 * fixed steps, after delays, pauses and time scales. Most cases start a linear tween on the
 * fixture's `value`, step the runtime by known amounts and compare the value with the share of the
 * duration that has passed. Others follow the order of callbacks and what an exception does to the
 * tween that raised it and to its neighbours. A time scale set here is global, and the fixture
 * puts it back to 1 around each test.
 */
#include "TweenFixture.h"
#include "tests/ExpectFaults.h"

using engine::Tween;
using engine::TweenTick;
namespace tween = engine::tween;

namespace {

using Timing = TweenFixture;

TEST_F(Timing, OneSecondTweenSteppedByQuarters) {
  Tween t = Linear(4, 1);
  const float expected[] = {1, 2, 3, 4};
  // The check before each step shows the tween alive up to the fourth quarter, which both reaches
  // 4 and ends it.
  for (float e : expected) {
    EXPECT_TRUE(t.IsActive());
    rt.Step(0.25f);
    EXPECT_NEAR(value, e, 1e-5f);
  }
  EXPECT_FALSE(t.IsActive());
}

TEST_F(Timing, DefaultEaseIsOutQuad) {
  // Built without the Linear helper, which would set an ease. Out-quad at a quarter of the way
  // gives 1 - 0.75 * 0.75 = 0.4375.
  tween::To(
      owner, [this] { return value; }, [this](const float& v) { value = v; }, 1.0f, 1);
  rt.Step(0.25f);
  EXPECT_NEAR(value, 0.4375f, 1e-5f);
}

TEST_F(Timing, StartValueIsReadWhenTheDelayEnds) {
  Tween t = Linear(10, 1).Delay(2);
  Record(t, "t");
  rt.Step(0.25f);
  value = 6;  // changed during the delay: the tween starts from here
  // Brings the total to 1.75 s, still inside the 2 s delay, so neither the value nor the log may
  // change.
  for (int i = 0; i < 6; ++i) rt.Step(0.25f);
  EXPECT_FLOAT_EQ(value, 6);
  EXPECT_TRUE(log.empty());
  rt.Step(0.25f);  // the delay ends exactly at 2 s
  EXPECT_EQ(log, std::vector<std::string>{"t:start"});
  EXPECT_FLOAT_EQ(value, 6);
  rt.Step(0.5f / 2);
  // A quarter of the way from 6 to 10. A start value read at creation would have given 2.5.
  EXPECT_NEAR(value, 7, 1e-5f);
}

TEST_F(Timing, DelayLongerThanDurationCarriesTheRestIntoTheTween) {
  Tween t = Linear(1, 0.5f).Delay(1);
  rt.Step(0.25f);
  rt.Step(0.25f);
  rt.Step(0.25f);
  EXPECT_FLOAT_EQ(value, 0);
  // The total is 1.05 s, so 0.05 s of the 0.5 s tween has run: 0.1. The next 0.3 s makes it 0.35 /
  // 0.5 = 0.7.
  rt.Step(0.3f);  // 0.05 s past the delay
  EXPECT_NEAR(value, 0.1f, 1e-4f);
  rt.Step(0.3f);
  EXPECT_NEAR(value, 0.7f, 1e-4f);
  rt.Step(0.3f);
  EXPECT_FLOAT_EQ(value, 1);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(Timing, ZeroLengthTweenCompletesAtItsNextUpdateNotBefore) {
  Tween t = Linear(5, 0);
  Record(t, "t");
  EXPECT_FLOAT_EQ(value, 0);
  EXPECT_TRUE(t.IsActive());
  EXPECT_TRUE(log.empty());
  rt.Step(1 / 60.0f);
  EXPECT_FLOAT_EQ(value, 5);
  EXPECT_FALSE(t.IsActive());
  // One update takes the tween through its whole life, so all four callbacks come from a single
  // step.
  EXPECT_EQ(log, (std::vector<std::string>{"t:start", "t:loop", "t:done", "t:kill"}));
}

TEST_F(Timing, ZeroLengthTweenCompletesEvenAtTimeScaleZero) {
  // A game-time tween gets no time at scale 0, but one of zero length needs none to finish.
  engine::Time::SetTimeScale(0);
  Linear(5, 0);
  rt.Step(1 / 60.0f);
  EXPECT_FLOAT_EQ(value, 5);
}

// A component that starts a tween in its Update, as game code does.
struct Starter : engine::Component {
  std::function<void()> action;
  // Cleared by the first Update even if no action is set, so the action must be in place before
  // the first step.
  bool once = true;
  void Update() override {
    if (once && action) action();
    once = false;
  }
};

TEST_F(Timing, TweenMadeDuringAFrameCountsFromThatFrame) {
  // Made in Update, the tween sees no time in that frame's tween pass; a zero-length one
  // still completes in that pass, after the call that made it has returned.
  auto* s = owner->Add<Starter>();
  float zero = 0;
  bool doneInsideCall = false;
  s->action = [&] {
    Linear(3, 0.5f);
    tween::To(
        owner, [&] { return zero; }, [&](const float& v) { zero = v; }, 1.0f, 0);
    // Looks before the action returns, to catch a zero-length tween that finishes inside the call
    // that made it.
    doneInsideCall = zero != 0;
  };
  rt.Step(0.1f);  // the first frame runs the component's Update
  EXPECT_FALSE(doneInsideCall);
  EXPECT_FLOAT_EQ(zero, 1);
  EXPECT_FLOAT_EQ(value, 0);
  // The 0.5 s tween needs five more steps of 0.1 s, as the frame that made it gave it none.
  for (int i = 0; i < 5; ++i) rt.Step(0.1f);
  EXPECT_NEAR(value, 3, 1e-5f);
}

TEST_F(Timing, GameTimeTweenFollowsTheTimeScaleAndHaltsAtZero) {
  Linear(1, 1);
  engine::Time::SetTimeScale(0.5f);
  rt.Step(0.25f);
  EXPECT_NEAR(value, 0.125f, 1e-5f);
  engine::Time::SetTimeScale(0);
  rt.StepFrames(10, 0.1f);
  EXPECT_NEAR(value, 0.125f, 1e-5f);
}

TEST_F(Timing, RealTimeTweenRunsAtTimeScaleZero) {
  engine::Time::SetTimeScale(0);
  Tween t = Linear(1, 1).RealTime();
  rt.Step(0.25f);
  rt.Step(0.25f);
  EXPECT_NEAR(value, 0.5f, 1e-5f);
  rt.Step(0.25f);
  rt.Step(0.25f);
  EXPECT_FLOAT_EQ(value, 1);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(Timing, OwnTimeScaleMultipliesAndCanChangeMidway) {
  Tween t = Linear(1, 1).TimeScale(0.5f);
  rt.Step(0.25f);
  EXPECT_NEAR(value, 0.125f, 1e-5f);
  t.TimeScale(2);
  // The new scale applies from here on and leaves earlier progress alone: 0.125 + 0.25 * 2 =
  // 0.625.
  rt.Step(0.25f);
  EXPECT_NEAR(value, 0.625f, 1e-5f);
  EXPECT_FLOAT_EQ(t.timeScale(), 2);
  t.TimeScale(0);
  rt.Step(0.25f);
  EXPECT_NEAR(value, 0.625f, 1e-5f);
}

TEST_F(Timing, FixedStepTweenAdvancesPerStepNotPerFrame) {
  Tween t = Linear(1, 0.1f).Tick(TweenTick::FixedStep);
  int updates = 0;
  t.WhenUpdated([&] { ++updates; });
  // Half a fixed step is carried over, and the next 0.01 s completes it.
  rt.Step(0.01f);  // no fixed step yet
  EXPECT_FLOAT_EQ(value, 0);
  EXPECT_EQ(updates, 0);
  rt.Step(0.01f);  // one step of 0.02
  EXPECT_NEAR(value, 0.2f, 1e-4f);
  rt.Step(0.08f);  // four more steps: done
  // 0.1 s at 0.02 s a step is five updates, the finishing one included.
  EXPECT_EQ(updates, 5);
  EXPECT_FLOAT_EQ(value, 1);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(Timing, FixedStepTweenStopsWithTheFixedStepsAtTimeScaleZero) {
  Linear(1, 0.1f).Tick(TweenTick::FixedStep);
  engine::Time::SetTimeScale(0);
  // One second of frames, ten times the tween's length, yet no fixed step comes to move it.
  rt.StepFrames(10, 0.1f);
  EXPECT_FLOAT_EQ(value, 0);
}

TEST_F(Timing, PauseAndResumeKeepProgress) {
  Tween t = Linear(1, 1);
  rt.Step(0.25f);
  t.Pause();
  EXPECT_FALSE(t.IsPlaying());
  rt.StepFrames(5, 0.25f);
  EXPECT_NEAR(value, 0.25f, 1e-5f);
  EXPECT_TRUE(t.IsActive());
  t.PlayForward();
  rt.Step(0.25f);
  EXPECT_NEAR(value, 0.5f, 1e-5f);
  // The 1.25 s spent paused does not count in the position.
  EXPECT_NEAR(t.Position(), 0.5f, 1e-5f);
}

TEST_F(Timing, TweenKeepsRunningWhileItsOwnerIsInactive) {
  Linear(1, 1);
  // An inactive owner still exists, and only its destruction ends a tween.
  owner->SetActive(false);
  rt.Step(0.5f / 2);
  rt.Step(0.5f / 2);
  EXPECT_NEAR(value, 0.5f, 1e-5f);
}

TEST_F(Timing, CallbackOrderOverALoopingTween) {
  Tween t = Linear(1, 0.5f).Loop(2);
  Record(t, "t");
  int updates = 0;
  t.WhenUpdated([&] {
    ++updates;
    log.push_back("t:update");
  });
  rt.Step(0.25f);
  rt.Step(0.25f);
  rt.Step(0.25f);
  rt.Step(0.25f);
  // In a frame that ends a loop, the update is reported before the loop. The last loop is reported
  // too, ahead of done and kill.
  EXPECT_EQ(log, (std::vector<std::string>{"t:start", "t:update", "t:update", "t:loop", "t:update", "t:update",
                                           "t:loop", "t:done", "t:kill"}));
}

TEST_F(Timing, ExceptionInACallbackIsLoggedAndTheFrameGoesOn) {
  const ExpectFaults declared{"Exception in tween callback updated: boom"};
  engine::LogCapture capture;
  Tween t = Linear(1, 0.25f).WhenUpdated([] { throw std::runtime_error("boom"); });
  Tween other = Linear(2, 0.25f);
  bool otherDone = false;
  other.WhenDone([&] { otherDone = true; });
  // Both tweens last exactly this step, so the throwing callback and the other tween's finish fall
  // in the same frame.
  rt.Step(0.25f);
  EXPECT_TRUE(capture.ContainsError("boom"));
  EXPECT_TRUE(otherDone);
  EXPECT_FALSE(t.IsActive());
}

}  // namespace

namespace {

TEST_F(Timing, SetterThatThrowsKillsOnlyItsTween) {
  const ExpectFaults declared{"Exception in a tween, which is killed: setter broke"};
  engine::LogCapture capture;
  Tween bad = tween::To(
      owner, [] { return 0.0f; }, [](const float&) { throw std::runtime_error("setter broke"); }, 1.0f, 1);
  Tween good = Linear(1, 0.5f);
  rt.Step(0.25f);
  EXPECT_TRUE(capture.ContainsError("setter broke"));
  // The tween had 0.75 s left, so it is the throw that ended it. The good one keeps its pace: 0.25
  // / 0.5 = 0.5.
  EXPECT_FALSE(bad.IsActive());
  EXPECT_NEAR(value, 0.5f, 1e-5f);
  rt.Step(0.25f);
  EXPECT_FALSE(good.IsActive());
  EXPECT_FLOAT_EQ(value, 1);
}

}  // namespace
