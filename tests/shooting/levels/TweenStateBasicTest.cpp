/*
 * Checks how tweens are paused, resumed and slowed, first through the script that holds them and
 * then for all at once through TweenMananger. A script holds either one tween or a list, and its
 * saveType decides which of the two the calls act on. TweenMananger keeps two static lists,
 * `Tweens` for scripts and `tweens` for bare tweens, and its StopTween() and PlayTween() go
 * through them. Time moves only through the runtime's steps, so the expected values follow from
 * the step lengths.
 */
#include <gtest/gtest.h>

#include "engine/core/Entity.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "shooting/levels/TweenMananger.h"
#include "shooting/levels/TweenStateBasic.h"

using engine::Entity;
using engine::Tween;
namespace tween = engine::tween;

namespace {

// A motion script with a value that its tween drives.
struct Mover : TweenStateBasic {
  float x = 0;
  // The tween is linear, so x can be worked out by hand: with an end of 1 and a duration of 1, a
  // step of 0.25 s adds 0.25. It is bound to this script and ends with it.
  Tween Drive(float end, float duration) {
    return tween::To(
               this, [this] { return x; }, [this](const float& v) { x = v; }, end, duration)
        .Ease(engine::Easing::Linear);
  }
};

class Holders : public ::testing::Test {
 protected:
  Holders() {
    TweenMananger::InstanceThis();
    // The list is static and outlives a test; entries left from an earlier one would upset the
    // counts below.
    if (TweenMananger::tweens) TweenMananger::tweens->clear();
  }
  Mover* NewMover(const char* name = "mover") { return Entity::Create(name)->Add<Mover>(); }
  engine::Runtime rt;
};

TEST_F(Holders, OneTypePausesResumesAndScalesItsTweenKeepingProgress) {
  Mover* m = NewMover();
  m->m_Tween = m->Drive(1, 1);
  rt.Step(0.25f);
  m->StopTween();
  rt.StepFrames(4, 0.25f);
  EXPECT_NEAR(m->x, 0.25f, 1e-5f);
  m->TweenPaly();
  m->ScaleTween(0.2f);
  rt.Step(0.25f);
  // The paused second added nothing. At a scale of 0.2 the step adds 0.25 x 0.2 = 0.05, giving
  // 0.3; back at scale 1 it adds 0.25, giving 0.55.
  EXPECT_NEAR(m->x, 0.3f, 1e-5f);
  m->ScaleTween(1);
  rt.Step(0.25f);
  EXPECT_NEAR(m->x, 0.55f, 1e-5f);
}

TEST_F(Holders, ListTypeActsOnEveryTweenAndSkipsEmptyEntries) {
  Mover* m = NewMover();
  float y = 0;
  m->saveType = SaveType::List;
  m->tweens.push_back(m->Drive(1, 1));
  // It stands between two real tweens, so a walk that stopped here would leave y running.
  m->tweens.push_back(Tween());  // an empty entry
  m->tweens.push_back(tween::To(
                          m, [&] { return y; }, [&](const float& v) { y = v; }, 1.0f, 1)
                          .Ease(engine::Easing::Linear));
  float z = 0;
  m->m_Tween = tween::To(
      m, [&] { return z; }, [&](const float& v) { z = v; }, 1.0f, 1);  // not used in list mode
  m->StopTween();
  rt.Step(0.25f);
  EXPECT_FLOAT_EQ(m->x, 0);
  EXPECT_FLOAT_EQ(y, 0);
  m->TweenPaly();
  m->ScaleTween(2);
  rt.Step(0.25f);
  EXPECT_NEAR(m->x, 0.5f, 1e-5f);
  EXPECT_NEAR(y, 0.5f, 1e-5f);
  // In list mode the single tween is passed over and keeps its own scale of 1.
  EXPECT_FLOAT_EQ(m->m_Tween.timeScale(), 1);
}

TEST_F(Holders, ScaleOnAOneTypeHolderWithoutATweenDoesNothing) {
  Mover* m = NewMover();
  m->ScaleTween(0.2f);
  m->StopTween();
  m->TweenPaly();
  EXPECT_FALSE(m->m_Tween);
  rt.Step(0.25f);
}

TEST_F(Holders, PauseAllDropsAGoneScriptAndPausesTheOneAfterIt) {
  Mover* first = NewMover("first");
  // A script that never ran its creation (its entity stayed inactive) leaves no destroy hook
  // behind, so its entry outlives it.
  Entity* inactive = Entity::Create("inactive");
  inactive->SetActive(false);
  Mover* gone = inactive->Add<Mover>();
  Mover* after = NewMover("after");
  // The script that will be gone is in the middle: removing an entry during the walk must not skip
  // the one that moves into its place.
  for (Mover* m : {first, gone, after}) TweenMananger::AddTwensEvent(m);
  // The tweens are made after the scripts were registered. The list holds scripts, so whatever
  // they hold at the moment of the pause is what stops.
  first->m_Tween = first->Drive(1, 1);
  after->m_Tween = after->Drive(1, 1);
  engine::DestroyNow(inactive);
  // The dead entry is still counted here; the pause itself drops it.
  ASSERT_EQ(TweenMananger::Tweens->size(), 3u);
  TweenMananger::StopTween();
  EXPECT_EQ(TweenMananger::Tweens->size(), 2u);
  rt.Step(0.25f);
  EXPECT_FLOAT_EQ(first->x, 0);
  EXPECT_FLOAT_EQ(after->x, 0);
  TweenMananger::PlayTween();
  rt.Step(0.25f);
  EXPECT_NEAR(first->x, 0.25f, 1e-5f);
  EXPECT_NEAR(after->x, 0.25f, 1e-5f);
}

TEST_F(Holders, RegistryHasNoDuplicatesAndForgetsDestroyedScripts) {
  Mover* m = NewMover();
  m->tweens.push_back(m->Drive(1, 1));
  TweenMananger::AddTwensEvent(m);
  TweenMananger::AddTwensEvent(m);
  EXPECT_EQ(TweenMananger::Tweens->size(), 1u);
  // Unlike the inactive script above, this one ran its creation, so its destroy hook removes the
  // entry without waiting for a pause.
  engine::DestroyNow(&m->entity());
  EXPECT_TRUE(TweenMananger::Tweens->empty());
}

TEST_F(Holders, BareTweensPauseAndPlayAndFinishedOnesAreDropped) {
  Mover* m = NewMover();
  Tween running = m->Drive(1, 1);
  Tween shortOne = m->Drive(1, 0.1f);
  TweenMananger::AddTwensEvent(running);
  TweenMananger::AddTwensEvent(running);
  TweenMananger::AddTwensEvent(shortOne);
  // Adding the same tween twice counts once: two entries from three calls.
  EXPECT_EQ(TweenMananger::tweens->size(), 2u);
  rt.Step(0.25f);  // the short one finishes
  TweenMananger::StopTween();
  EXPECT_EQ(TweenMananger::tweens->size(), 1u);
  EXPECT_FALSE(running.IsPlaying());
  TweenMananger::PlayTween();
  EXPECT_TRUE(running.IsPlaying());
}

TEST_F(Holders, WithoutTheListPauseAllDoesNothing) {
  Mover* m = NewMover();
  Tween bare = m->Drive(1, 1);
  TweenMananger::AddTwensEvent(bare);
  TweenMananger::RemoveAll();
  EXPECT_EQ(TweenMananger::Tweens, nullptr);
  TweenMananger::StopTween();
  // With no list of scripts the pause does not reach the bare tween either, though it was
  // registered just before.
  EXPECT_TRUE(bare.IsPlaying());
  TweenMananger::AddTwensEvent(m);  // makes the list again
  ASSERT_NE(TweenMananger::Tweens, nullptr);
  EXPECT_EQ(TweenMananger::Tweens->size(), 1u);
}

TEST_F(Holders, DestroyedHolderClearsItsTweenListAndItsTweensDieWithIt) {
  Mover* m = NewMover();
  m->saveType = SaveType::List;
  m->tweens.push_back(m->Drive(1, 1));
  // This handle is taken before the destruction, because afterwards neither the script nor its
  // list may be read.
  Tween t = m->tweens.front();
  engine::DestroyNow(&m->entity());
  EXPECT_FALSE(t.IsActive());
}

TEST_F(Holders, CloneStartsWithoutTheOriginalsTweens) {
  Mover* m = NewMover();
  m->saveType = SaveType::List;
  m->m_Tween = m->Drive(1, 1);
  m->tweens.push_back(m->m_Tween);
  Mover* copy = engine::CloneOf(*m);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->saveType, SaveType::List);
  EXPECT_FALSE(copy->m_Tween);
  EXPECT_TRUE(copy->tweens.empty());
  // Had the copy shared the original's tweens, this pause would have stopped the original's motion
  // too.
  copy->StopTween();
  EXPECT_TRUE(m->m_Tween.IsPlaying());
}

}  // namespace
