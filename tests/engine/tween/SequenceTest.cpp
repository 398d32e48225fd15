/*
 * Checks how a sequence lays tweens, gaps and callbacks on one timeline and plays them as a unit.
 * A typical case builds the sequence from short linear tweens, steps the fixture's runtime so that
 * time lands on or between the timeline's marks, then reads the animated floats and the callback
 * log. Later cases cover looping, playing backward, completing, restarting and destroyed owners.
 * Expected values depend on the total time stepped so far, so adding or resizing a step shifts the
 * checks after it.
 */
#include "TweenFixture.h"

using engine::LoopType;
using engine::Sequence;
using engine::Tween;
namespace tween = engine::tween;

namespace {

class Sequences : public TweenFixture {
 protected:
  // Two targets apart from the fixture's `value`, so that steps which overlap or follow one
  // another can be read separately.
  float a = 0, b = 0;
  // The getter and setter hold a reference to `v`, so it must outlive the tween.
  Tween LinearOf(float& v, float end, float duration) {
    return tween::To(
               owner, [&v] { return v; }, [&v](const float& x) { v = x; }, end, duration)
        .Ease(engine::Easing::Linear);
  }
};

// The inserted callback is chained last yet fires first: its time places it, not the call order.
// The first appended callback goes after the longer of the two joined tweens, at 1 s.
TEST_F(Sequences, AppendJoinIntervalAndCallbacksRunInTimelineOrder) {
  Sequence s = tween::NewSequence(owner);
  s.Append(LinearOf(a, 1, 0.5f))  // 0 .. 0.5
      .Join(LinearOf(b, 2, 1))    // 0 .. 1
      .AppendCallback([&] { log.push_back("at 1"); })
      .AppendInterval(0.5f)  // 1 .. 1.5
      .AppendCallback([&] { log.push_back("at 1.5"); })
      .InsertCallback(0.25f, [&] { log.push_back("at 0.25"); });
  Record(s, "seq");
  EXPECT_FLOAT_EQ(s.Length(), 1.5f);
  rt.Step(0.25f);
  // 0.25 s is half of a's 0.5 s, and a quarter of b's 1 s on its way to 2, so both read 0.5.
  EXPECT_NEAR(a, 0.5f, 1e-5f);
  EXPECT_NEAR(b, 0.5f, 1e-5f);
  EXPECT_EQ(log, (std::vector<std::string>{"seq:start", "at 0.25"}));
  rt.Step(0.25f);
  EXPECT_FLOAT_EQ(a, 1);
  rt.Step(0.5f / 2);
  rt.Step(0.5f / 2);
  EXPECT_FLOAT_EQ(b, 2);
  EXPECT_EQ(log.back(), "at 1");
  rt.Step(0.25f);
  EXPECT_TRUE(s.IsActive());
  rt.Step(0.25f);
  EXPECT_FALSE(s.IsActive());
  // A callback at the very end of the timeline still runs before the sequence's own loop, done and
  // kill callbacks.
  EXPECT_EQ(log,
            (std::vector<std::string>{"seq:start", "at 0.25", "at 1", "at 1.5", "seq:loop", "seq:done", "seq:kill"}));
}

TEST_F(Sequences, InsertAtATimeAndNestedDelays) {
  Sequence s = tween::NewSequence(owner);
  s.Insert(0.5f, LinearOf(a, 1, 0.5f)).Append(LinearOf(b, 1, 0.5f).Delay(0.25f));
  // a fills 0.5 to 1 s, b's delay 1 to 1.25 s and b itself 1.25 to 1.75 s, so a nested delay
  // counts in the length.
  EXPECT_FLOAT_EQ(s.Length(), 1.75f);
  rt.Step(0.25f);
  EXPECT_FLOAT_EQ(a, 0);
  rt.Step(0.25f);
  EXPECT_FLOAT_EQ(a, 0);
  rt.Step(0.25f);
  EXPECT_NEAR(a, 0.5f, 1e-5f);
  rt.Step(0.25f);
  EXPECT_FLOAT_EQ(a, 1);
  EXPECT_FLOAT_EQ(b, 0);  // in its delay
  rt.Step(0.25f);
  rt.Step(0.25f);
  EXPECT_NEAR(b, 0.5f, 1e-5f);
}

TEST_F(Sequences, LaterStepStartsFromWhereTheEarlierOneEnded) {
  // A pop: up to 1.2 then back to the reference 1, as the game's hit pop does.
  value = 1;
  Sequence s = tween::NewSequence(owner);
  s.Append(Linear(1.2f, 0.05f)).Append(Linear(1, 0.1f)).AppendInterval(0.5f);
  rt.Step(0.05f);
  EXPECT_NEAR(value, 1.2f, 1e-4f);
  // Halfway from 1.2 back to 1. Had the second step read its start while the sequence was built,
  // it would go from 1 to 1 and show no movement here.
  rt.Step(0.05f);
  EXPECT_NEAR(value, 1.1f, 1e-4f);
  rt.Step(0.05f);
  EXPECT_NEAR(value, 1, 1e-4f);
}

TEST_F(Sequences, SequenceLoopsAsAWholeAndRewindsBetweenLoops) {
  // Two pulses of a yoyo, then a pause, for ever: the red point's pulse.
  value = 1;
  std::vector<std::string> calls;
  Sequence s = tween::NewSequence(owner);
  s.Append(Linear(1.1f, 0.2f).Loop(2, LoopType::Yoyo)).AppendInterval(1).AppendCallback([&] {
    calls.push_back("end");
  });
  s.Loop(-1);
  // One loop is two passes of 0.2 s plus the 1 s pause; the endless looping of the whole is left
  // out of this figure.
  EXPECT_FLOAT_EQ(s.Length(false), 1.4f);
  rt.Step(0.2f);
  EXPECT_NEAR(value, 1.1f, 1e-4f);
  rt.Step(0.2f);
  EXPECT_NEAR(value, 1, 1e-4f);
  rt.StepFrames(5, 0.2f);  // 1.4 s: end of the first loop
  EXPECT_EQ(calls.size(), 1u);
  rt.Step(0.1f);
  EXPECT_NEAR(value, 1.05f, 1e-4f);  // the second loop plays the pulse again
  rt.StepFrames(13, 0.1f);
  EXPECT_EQ(calls.size(), 2u);
  EXPECT_EQ(s.LoopsDone(), 2);
}

TEST_F(Sequences, RestartLoopResetsToTheFirstStepsStartValue) {
  value = 0;
  Sequence s = tween::NewSequence(owner);
  s.Append(Linear(1, 0.5f)).Append(Linear(3, 0.5f)).Loop(2);
  rt.Step(0.5f / 2);
  rt.Step(0.5f / 2);
  rt.Step(0.5f / 2);
  rt.Step(0.5f / 2);
  // Loop one is over, but its end value stands until the next step begins loop two.
  EXPECT_FLOAT_EQ(value, 3);
  rt.Step(0.25f);
  EXPECT_NEAR(value, 0.5f, 1e-5f);  // loop two: 0 → 1 again, not 3 → 1
  rt.StepFrames(3, 0.25f);
  EXPECT_FLOAT_EQ(value, 3);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(Sequences, YoyoSequencePlaysItsStepsBackward) {
  Sequence s = tween::NewSequence(owner);
  s.Append(LinearOf(a, 1, 0.5f)).Append(LinearOf(b, 1, 0.5f)).Loop(2, LoopType::Yoyo);
  rt.StepFrames(4, 0.25f);
  EXPECT_FLOAT_EQ(a, 1);
  EXPECT_FLOAT_EQ(b, 1);
  // 0.25 s into the way back: the last step is undone first, so b is at half while a has not moved
  // yet.
  rt.Step(0.25f);
  EXPECT_NEAR(b, 0.5f, 1e-5f);
  EXPECT_FLOAT_EQ(a, 1);
  rt.StepFrames(3, 0.25f);
  EXPECT_FLOAT_EQ(a, 0);
  EXPECT_FLOAT_EQ(b, 0);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(Sequences, ZeroLengthSequenceRunsItsCallbacksAtTheNextUpdate) {
  int calls = 0;
  Sequence s = tween::NewSequence(owner);
  s.AppendCallback([&] { ++calls; }).AppendInterval(0);
  EXPECT_EQ(calls, 0);
  rt.Step(0.01f);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(Sequences, NestedTweensReadButAreControlledThroughTheSequence) {
  Tween inner = LinearOf(a, 1, 1);
  Sequence s = tween::NewSequence(owner);
  s.Append(inner);
  inner.Pause();  // refused: the sequence drives it
  rt.Step(0.25f);
  // Had the pause taken hold, a would still be 0.
  EXPECT_NEAR(a, 0.25f, 1e-5f);
  EXPECT_TRUE(inner.IsActive());
  // The kill takes the nested tween with it and leaves a where the last step put it, with no jump
  // to the end value.
  s.Kill();
  EXPECT_FALSE(inner.IsActive());
  rt.Step(0.25f);
  EXPECT_NEAR(a, 0.25f, 1e-5f);
}

TEST_F(Sequences, CompleteRunsTheRemainingCallbacksAndEndValues) {
  std::vector<std::string> calls;
  Sequence s = tween::NewSequence(owner);
  s.Append(LinearOf(a, 1, 1).WhenDone([&] { calls.push_back("a done"); }))
      .AppendCallback([&] { calls.push_back("cb"); })
      .Append(LinearOf(b, 2, 1));
  rt.Step(0.25f);
  // All of it happens inside this call, with no step after it: the rest of the timeline runs in
  // order, so a's done callback comes before "cb".
  s.Complete();
  EXPECT_FLOAT_EQ(a, 1);
  EXPECT_FLOAT_EQ(b, 2);
  EXPECT_EQ(calls, (std::vector<std::string>{"a done", "cb"}));
  EXPECT_FALSE(s.IsActive());
}

TEST_F(Sequences, SequenceTimeScaleAndRealTimeGovernItsSteps) {
  engine::Time::SetTimeScale(0);
  Sequence s = tween::NewSequence(owner);
  // Real time gets round the global scale of 0 and the sequence's own scale doubles the step: 0.25
  // * 2 = 0.5 s of a's 1 s. Both are set on the sequence alone.
  s.Append(LinearOf(a, 1, 1)).RealTime().TimeScale(2);
  rt.Step(0.25f);
  EXPECT_NEAR(a, 0.5f, 1e-5f);
}

TEST_F(Sequences, RestartRearmsTheCallbacks) {
  int calls = 0;
  Sequence s = tween::NewSequence(owner);
  // Keeping the finished sequence is what leaves something for IsDone and Restart to act on.
  s.AppendCallback([&] { ++calls; }).Append(LinearOf(a, 1, 0.5f)).KeepWhenDone();
  rt.StepFrames(2, 0.25f);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(s.IsDone());
  s.Restart();
  // Restart rewinds a at once, while the callback at time 0 waits for the next step.
  EXPECT_FLOAT_EQ(a, 0);
  rt.Step(0.25f);
  EXPECT_EQ(calls, 2);
  EXPECT_NEAR(a, 0.5f, 1e-5f);
}

TEST_F(Sequences, AStepWhoseOwnerIsGoneIsSkippedAndTheRestPlays) {
  engine::Entity* other = engine::Entity::Create("other");
  float c = 0;
  Sequence s = tween::NewSequence(owner);
  s.Append(tween::To(
               other, [&] { return c; }, [&](const float& v) { c = v; }, 1.0f, 0.5f))
      .Append(LinearOf(a, 1, 0.5f));
  rt.Step(0.25f);
  // Read back, not worked out by hand, as this tween has the default ease.
  const float before = c;
  engine::DestroyNow(other);
  rt.StepFrames(4, 0.25f);
  EXPECT_FLOAT_EQ(c, before);
  EXPECT_FLOAT_EQ(a, 1);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(Sequences, DestroyedOwnerEndsTheWholeSequenceSilently) {
  engine::Entity* other = engine::Entity::Create("other");
  bool called = false;
  // Only the sequence belongs to `other`. The nested tween belongs to the fixture's owner, which
  // lives on, so a stopping at 0.25 shows that the sequence took its step down with it.
  Sequence s = tween::NewSequence(other);
  s.Append(LinearOf(a, 1, 1)).AppendCallback([&] { called = true; });
  s.WhenKilled([&] { called = true; });
  rt.Step(0.25f);
  engine::DestroyNow(other);
  EXPECT_FALSE(s.IsActive());
  rt.StepFrames(6, 0.25f);
  EXPECT_NEAR(a, 0.25f, 1e-5f);
  EXPECT_FALSE(called);
}

TEST_F(Sequences, FixedStepSequenceWithAZeroLengthDelayStep) {
  // A phase chain on the physics step: a zero delay ends at the next step, then the turn runs.
  Sequence s = tween::NewSequence(owner);
  // The wait uses up no time: the first 0.02 s step passes it and still moves a by 0.02 / 0.1 =
  // 0.2.
  s.Append(tween::Wait(owner, 0)).Append(LinearOf(a, 1, 0.1f));
  s.Tick(engine::TweenTick::FixedStep);
  rt.Step(0.02f);
  EXPECT_NEAR(a, 0.2f, 1e-4f);
  rt.Step(0.08f);
  EXPECT_FLOAT_EQ(a, 1);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(Sequences, PlayingBackwardCrossesRestartLoops) {
  Sequence s = tween::NewSequence(owner);
  s.Append(LinearOf(a, 1, 0.5f)).AppendCallback([&] { log.push_back("end"); }).Loop(2);
  rt.StepFrames(3, 0.25f);  // 0.25 s into loop two
  EXPECT_NEAR(a, 0.5f, 1e-5f);
  s.PlayBackward();
  rt.Step(0.25f);
  rt.Step(0.25f);  // back across the loop boundary, 0.25 s into loop one
  EXPECT_NEAR(a, 0.5f, 1e-5f);
  rt.Step(0.25f);
  EXPECT_FLOAT_EQ(a, 0);
  // Reaching the start backward stops the sequence without ending it, which is why PlayForward can
  // run it again.
  EXPECT_FALSE(s.IsPlaying());
  EXPECT_EQ(log, std::vector<std::string>{"end"});  // timeline callbacks run forward only
  s.PlayForward();
  // From 0, these four quarters cross the callback at 0.5 s and at 1 s, adding two entries to the
  // one already logged.
  rt.StepFrames(4, 0.25f);
  EXPECT_EQ(log, (std::vector<std::string>{"end", "end", "end"}));
  EXPECT_FALSE(s.IsActive());
}

}  // namespace
