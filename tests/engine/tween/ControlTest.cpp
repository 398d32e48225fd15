/*
 * Drives tweens through the handle calls and the bulk calls by owner or id, and checks value,
 * state and reported events. Time moves only when a test steps the runtime, mostly by 0.25 s, so a
 * linear tween from 0 to 1 over one second gains 0.25 a step. Killing, completing and jumping act
 * at once, between steps. Handles do not keep a tween alive, and the last tests use them after
 * their tween or runtime is gone.
 */
#include "TweenFixture.h"

using engine::Entity;
using engine::Tween;
namespace tween = engine::tween;

namespace {

using Control = TweenFixture;

TEST_F(Control, KillWithoutCompletingLeavesTheValueAndReportsOnlyTheKill) {
  Tween t = Linear(1, 1);
  Record(t, "t");
  rt.Step(0.25f);
  t.Kill();
  EXPECT_FALSE(t.IsActive());
  EXPECT_NEAR(value, 0.25f, 1e-5f);
  EXPECT_EQ(log, (std::vector<std::string>{"t:start", "t:kill"}));
  rt.Step(0.25f);
  EXPECT_NEAR(value, 0.25f, 1e-5f);
}

TEST_F(Control, KillCompletingJumpsToTheEndFirst) {
  Tween t = Linear(1, 1).Delay(5);
  Record(t, "t");
  // Never stepped and still inside its 5 s delay, yet completing skips the delay and reports
  // start, loop, done and kill in that order.
  t.Kill(true);
  EXPECT_FLOAT_EQ(value, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"t:start", "t:loop", "t:done", "t:kill"}));
  EXPECT_FALSE(t.IsActive());
}

TEST_F(Control, CompleteOnAnEndlessTweenFinishesTheRunningLoop) {
  Tween t = Linear(1, 1).Loop(-1);
  bool done = false;
  t.WhenDone([&] { done = true; });
  rt.Step(0.25f);
  // An endless tween has no last loop, so the end of the running one, value 1, counts as its end.
  t.Complete();
  EXPECT_TRUE(done);
  EXPECT_FLOAT_EQ(value, 1);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(Control, DestroyedOwnerKillsItsTweensWithoutCallbacks) {
  Entity* other = Entity::Create("other");
  float v = 0;
  Tween t = tween::To(
      other, [&] { return v; }, [&](const float& x) { v = x; }, 1.0f, 1);
  Record(t, "t");
  rt.Step(0.25f);
  // Drops the start event already reported, so anything logged later comes from the destruction.
  log.clear();
  const float before = v;
  engine::DestroyNow(other);
  EXPECT_FALSE(t.IsActive());  // at once, before any update
  // Two seconds, well past the tween's own length, to show that it never resumes.
  rt.StepFrames(8, 0.25f);
  EXPECT_FLOAT_EQ(v, before);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(tween::CountActive(), 0);
}

TEST_F(Control, DeferredDestroyOfAnOwningComponentKillsTheTransformTweens) {
  Entity* other = Entity::Create("other");
  Tween t = tween::MoveLocal(other->transform(), engine::Vector3(10, 0, 0), 1);
  bool called = false;
  t.WhenUpdated([&] { called = true; }).WhenKilled([&] { called = true; });
  engine::Destroy(other);
  rt.Step(0.25f);  // the entity goes at the end of this frame; this frame's update still ran
  // Cleared because the update in the frame of the destruction is legitimate; only later calls
  // would be wrong.
  called = false;
  EXPECT_FALSE(t.IsActive());
  rt.Step(0.25f);
  EXPECT_FALSE(called);
}

TEST_F(Control, KillTweensOfATargetSparesOthers) {
  Entity* a = Entity::Create("a");
  Entity* b = Entity::Create("b");
  Tween onA = tween::MoveLocal(a->transform(), engine::Vector3(1, 0, 0), 1);  // owned by a's transform
  Tween onA2 = Linear(1, 1);
  Tween onB = tween::Scale(b->transform(), 2, 1);
  (void)onA2;
  // The count is 1 because onA2 belongs to the fixture's owner and onB to the other entity.
  EXPECT_EQ(tween::KillTweensOf(a), 1);  // the entity covers its components
  EXPECT_FALSE(onA.IsActive());
  EXPECT_TRUE(onB.IsActive());
  EXPECT_EQ(tween::TweensOf(&b->transform()).size(), 1u);
  // The second argument completes the tween before killing it, so the scale jumps to 2 without a
  // step.
  EXPECT_EQ(tween::KillTweensOf(&b->transform(), true), 1);
  EXPECT_FLOAT_EQ(b->transform().localScale().x, 2);
}

TEST_F(Control, PauseAndPlayByIdOrTarget) {
  float x = 0, y = 0;
  Tween tx = tween::To(
                 owner, [&] { return x; }, [&](const float& v) { x = v; }, 1.0f, 1)
                 .Id("wave");
  Tween ty = tween::To(
                 owner, [&] { return y; }, [&](const float& v) { y = v; }, 1.0f, 1)
                 .Id(7);
  EXPECT_EQ(tween::PauseById("wave"), 1);
  EXPECT_EQ(tween::PauseById(7), 1);
  EXPECT_EQ(tween::PauseById("none"), 0);
  rt.Step(0.25f);
  EXPECT_FLOAT_EQ(x, 0);
  EXPECT_FLOAT_EQ(y, 0);
  // Both tweens share the owner, so this resumes them whichever kind of id they were paused by.
  EXPECT_EQ(tween::PlayTweensOf(owner), 2);
  rt.Step(0.25f);
  EXPECT_GT(x, 0);
  EXPECT_EQ(tween::PauseTweensOf(owner), 2);
  EXPECT_EQ(tween::PlayById(7), 1);
  EXPECT_EQ(tween::KillById("wave"), 1);
  EXPECT_FALSE(tx.IsActive());
  EXPECT_TRUE(ty.IsPlaying());
  // Only the tween with id 7 is left, as "wave" was killed just above while paused.
  EXPECT_EQ(tween::KillAll(), 1);
  EXPECT_FALSE(ty.IsActive());
}

TEST_F(Control, PlayBackwardReturnsToTheStartAndPauses) {
  Tween t = Linear(1, 1);
  rt.StepFrames(2, 0.25f);
  t.PlayBackward();
  EXPECT_TRUE(t.IsBackward());
  rt.Step(0.25f);
  EXPECT_NEAR(value, 0.25f, 1e-5f);
  // Goes back further than the 0.25 s left. The value stops at 0, and the tween pauses instead of
  // ending, so it can be played forward again.
  rt.StepFrames(3, 0.25f);
  EXPECT_FLOAT_EQ(value, 0);
  EXPECT_TRUE(t.IsActive());
  EXPECT_FALSE(t.IsPlaying());
  t.PlayForward();
  rt.StepFrames(4, 0.25f);
  EXPECT_FLOAT_EQ(value, 1);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(Control, RestartReplaysFromTheStartWithItsDelay) {
  Tween t = Linear(1, 1).Delay(0.5f);
  int starts = 0;
  t.WhenStarted([&] { ++starts; });
  rt.StepFrames(4, 0.25f);
  EXPECT_NEAR(value, 0.5f, 1e-5f);
  t.Restart();
  EXPECT_FLOAT_EQ(value, 0);
  // These two steps use up the 0.5 s delay again, so the value moves only with the third.
  rt.StepFrames(2, 0.25f);
  EXPECT_FLOAT_EQ(value, 0);
  rt.Step(0.25f);
  EXPECT_NEAR(value, 0.25f, 1e-5f);
  EXPECT_EQ(starts, 1);  // started reports once
}

TEST_F(Control, GotoMovesSilentlyAndPausesUnlessAskedToPlay) {
  Tween t = Linear(1, 1).Loop(2, engine::LoopType::Yoyo);
  int updates = 0;
  t.WhenUpdated([&] { ++updates; });
  // Two one-second yoyo loops: 1.5 s is halfway along the way back, hence 0.5.
  t.Goto(1.5f);
  EXPECT_NEAR(value, 0.5f, 1e-5f);
  EXPECT_FALSE(t.IsPlaying());
  EXPECT_EQ(updates, 0);
  rt.Step(0.25f);
  EXPECT_NEAR(value, 0.5f, 1e-5f);
  t.Goto(0.25f, true);
  rt.Step(0.25f);
  EXPECT_NEAR(value, 0.5f, 1e-5f);
  // Past the total of 2 s, so the tween finishes; an even number of yoyo loops ends at the start
  // value, 0.
  t.Goto(5);
  EXPECT_FLOAT_EQ(value, 0);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(Control, KeptTweenStaysAtItsEndAndCanPlayBack) {
  Tween t = Linear(1, 0.5f).KeepWhenDone();
  bool done = false;
  t.WhenDone([&] { done = true; });
  rt.StepFrames(2, 0.25f);
  EXPECT_TRUE(done);
  EXPECT_TRUE(t.IsActive());
  EXPECT_TRUE(t.IsDone());
  t.PlayBackward();
  rt.StepFrames(2, 0.25f);
  EXPECT_FLOAT_EQ(value, 0);
}

TEST_F(Control, HandlesAreWeakAndNeverMatchALaterTween) {
  Tween first = Linear(1, 0.25f);
  rt.Step(0.25f);
  EXPECT_FALSE(first.IsActive());
  Tween second = Linear(2, 1);  // may reuse the slot
  EXPECT_FALSE(first.IsActive());
  // Calls through the dead handle must do nothing, even if the second tween now has its slot.
  first.Kill();
  first.Pause();
  EXPECT_TRUE(second.IsPlaying());
  Tween empty;
  empty.Kill();
  empty.Play();
  EXPECT_FALSE(empty);
}

TEST_F(Control, KillingItselfFromACallbackIsSafe) {
  Tween t = Linear(1, 1);
  int updates = 0;
  t.WhenUpdated([&] {
    ++updates;
    // Kills the tween from inside its own update. The count of 1 shows that the two remaining
    // steps do not call back.
    t.Kill();
  });
  rt.StepFrames(3, 0.25f);
  EXPECT_EQ(updates, 1);
  EXPECT_FALSE(t.IsActive());
}

TEST(TweenRuntime, HandlesFromAnEarlierRuntimeReadEmpty) {
  Tween stale;
  {
    engine::Runtime rt;
    tween::Install(rt);
    // Declared outside the block, the handle outlives the runtime that made its tween.
    stale = tween::Wait(Entity::Create("e"), 10);
    EXPECT_TRUE(stale.IsActive());
  }
  EXPECT_FALSE(stale.IsActive());
  engine::Runtime rt;
  Tween fresh = tween::Wait(Entity::Create("e"), 10);  // installs itself; likely the same slot
  EXPECT_FALSE(stale.IsActive());
  EXPECT_TRUE(fresh.IsActive());
  rt.StepSeconds(10.1);
  EXPECT_FALSE(fresh.IsActive());
}

}  // namespace
